// The days of a range on which the biorhythm scan finds something, found
// without classifying the days between them: the scan over thousands of
// years and the command line's listing walk the same way.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/day_classification.h"

namespace vlnoskop {

class FindingDays {
 public:
  explicit FindingDays(const CategorySelection& selection);

  // The first day offset at or after from (a whole number of days after the
  // birth date) and not after last on which ClassifyDay finds something of
  // the selection; nothing when there is none.
  std::optional<double> Next(double from, double last) const;

 private:
  // For each day of the common period, how many days later the next day
  // with findings comes (0 when the day itself has some).
  std::vector<std::uint32_t> days_to_next_;
};

}  // namespace vlnoskop
