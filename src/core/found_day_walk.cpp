/*
 * Jumps from one day with findings to the next, keeping the offset and its day of the common
 * period in step so that the findings can be looked up directly.
 */
#include "core/found_day_walk.h"

#include "calendar/calendar.h"
#include "core/cycles.h"

namespace vlnoskop {

FoundDayWalk::FoundDayWalk(const DayRange& range, const FindingDays& finding_days)
    : finding_days_(finding_days),
      first_(DaysBetween(range.birth, range.from)),
      next_(first_),
      last_(first_ + DaysBetween(range.from, range.to)),
      dates_(range.from, first_),
      next_of_period_(DayOfCommonPeriod(first_)) {}

std::optional<DayWithFindings> FoundDayWalk::Next() {
  if (next_ > last_) return std::nullopt;
  const std::optional<double> day = finding_days_.Next(next_, last_);
  if (!day) {
    // Puts the walk past its end, so later calls return without searching again.
    next_ = last_ + 1;
    return std::nullopt;
  }
  // From day 21,250 of the period, a jump of 5 days wraps to 3.
  const auto of_period = static_cast<std::uint32_t>(
      (next_of_period_ + static_cast<std::uint64_t>(*day - next_)) % kCommonPeriod);
  next_ = *day + 1;
  next_of_period_ = (of_period + 1) % kCommonPeriod;
  return DayWithFindings{dates_.DateOf(*day), *day, finding_days_.FindingsOn(of_period)};
}

}  // namespace vlnoskop
