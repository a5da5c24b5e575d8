/*
 * Classifies the common period once, then answers each search with a table lookup, however long
 * the gap between found days.
 */
#include "core/finding_days.h"

#include <cmath>

#include "core/cycles.h"

namespace vlnoskop {

FindingDays::FindingDays(const CategorySelection& selection)
    : findings_(FindingsOfPeriod(selection)) {
  std::vector<bool> with_findings(findings_.size());
  for (std::size_t d = 0; d < findings_.size(); ++d) with_findings[d] = findings_[d].count > 0;
  days_to_next_ = DaysToNextMarked(with_findings);
}

// Pages count from range_start: with range_start 100 and day 170, floor(70 / 33) = 2 gives 166.
double PageStart(double range_start, double day) {
  return range_start + kPageDays * std::floor((day - range_start) / kPageDays);
}

std::optional<double> FindingDays::Next(double from, double last) const {
  const std::uint32_t ahead = days_to_next_[DayOfCommonPeriod(from)];
  if (ahead == kNoMarkedDay || from + ahead > last) return std::nullopt;
  return from + ahead;
}

}  // namespace vlnoskop
