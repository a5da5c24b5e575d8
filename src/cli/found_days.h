// The found days of a range as the command line walks them.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "calendar/calendar.h"
#include "core/cycles.h"
#include "core/day_classification.h"
#include "core/finding_days.h"

namespace vlnoskop::cli {

// Every day of the range from..to of a person born on birth with findings,
// in order, with its findings in the listing's order (by category): the
// scan's own walk from one such day straight to the next. visit(date,
// day_offset, findings).
template <typename Visit>
void ForEachFoundDay(const CalendarDate& birth, const CalendarDate& from, const CalendarDate& to,
                     const CategorySelection& selection, Visit&& visit) {
  const double first = DaysBetween(birth, from);
  const double last = first + DaysBetween(from, to);
  const FindingDays finding_days(selection);
  // The classification repeats with the common period: each day of the
  // period is classified once, and looked up for every period after.
  std::vector<DayFindings> findings(kCommonPeriod);
  for (int d = 0; d < kCommonPeriod; ++d) {
    findings[static_cast<std::size_t>(d)] = ClassifyDay(d, selection);
  }
  std::uint32_t day_of_period = DayOfCommonPeriod(first);
  double previous = first;
  // Dates are counted on from the last one found, never across the whole
  // range again.
  CalendarDate dated = from;
  for (std::optional<double> day = finding_days.Next(first, last); day;
       day = finding_days.Next(*day + 1, last)) {
    dated = DateFromOffset(dated, *day, previous);
    day_of_period = static_cast<std::uint32_t>(
        (day_of_period + static_cast<std::uint64_t>(*day - previous)) % kCommonPeriod);
    previous = *day;
    visit(dated, *day, findings[day_of_period]);
  }
}

}  // namespace vlnoskop::cli
