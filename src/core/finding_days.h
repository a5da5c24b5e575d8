// The days of a range on which the biorhythm scan finds something, found
// without classifying the days between them: the scan over thousands of
// years and the command line's listing walk the same way.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/day_classification.h"

namespace vlnoskop {

// The days of one listing page, counted from the first day of the range; a
// chart page shows the same days.
inline constexpr int kPageDays = 33;

// The first day of the listing page that holds the day (both offsets whole
// numbers of days after the birth date, day not before range_start). The
// findings of one page are summarised together on the screen and in the
// results file.
double PageStart(double range_start, double day);

class FindingDays {
 public:
  explicit FindingDays(const CategorySelection& selection);

  // The first day offset at or after from (a whole number of days after the
  // birth date) and not after last on which ClassifyDay finds something of
  // the selection; nothing when there is none.
  std::optional<double> Next(double from, double last) const;

  // The findings of a day (ClassifyDay's) by its day of the common period.
  const DayFindings& FindingsOn(std::uint32_t day_of_period) const {
    return findings_[day_of_period];
  }

 private:
  std::vector<DayFindings> findings_;  // FindingsOfPeriod
  // For each day of the common period, how many days later the next day
  // with findings comes (0 when the day itself has some).
  std::vector<std::uint32_t> days_to_next_;
};

}  // namespace vlnoskop
