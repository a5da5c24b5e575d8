#include "core/found_day_walk.h"

#include <cstddef>

#include "calendar/calendar.h"
#include "core/cycles.h"

namespace vlnoskop {

FoundDayWalk::FoundDayWalk(const DayRange& range, const CategorySelection& selection)
    : finding_days_(selection),
      findings_(kCommonPeriod),
      dates_(range.from, DaysBetween(range.birth, range.from)),
      next_(DaysBetween(range.birth, range.from)),
      last_(next_ + DaysBetween(range.from, range.to)) {
  for (int d = 0; d < kCommonPeriod; ++d) {
    findings_[static_cast<std::size_t>(d)] = ClassifyDay(d, selection);
  }
}

std::optional<DayWithFindings> FoundDayWalk::Next() {
  if (next_ > last_) return std::nullopt;
  const std::optional<double> day = finding_days_.Next(next_, last_);
  if (!day) {
    next_ = last_ + 1;
    return std::nullopt;
  }
  next_ = *day + 1;
  return DayWithFindings{dates_.DateOf(*day), *day, findings_[DayOfCommonPeriod(*day)]};
}

}  // namespace vlnoskop
