#include "core/finding_days.h"

#include <gtest/gtest.h>

#include <optional>

namespace vlnoskop {
namespace {

// The first day with findings in [from, last], one day at a time.
std::optional<double> DayByDay(double from, double last, const CategorySelection& selection) {
  for (double d = from; d <= last; ++d) {
    if (ClassifyDay(d, selection).count > 0) return d;
  }
  return std::nullopt;
}

TEST(FindingDays, NextIsTheFirstDayWithFindingsWithinTheBound) {
  CategorySelection rare{};  // triple critical: only at the start of the common period
  rare[static_cast<std::size_t>(CategoryIndex(DayCategory::kCriticalPEI))] = true;
  CategorySelection often{};
  often[static_cast<std::size_t>(CategoryIndex(DayCategory::kPositiveP))] = true;
  often[static_cast<std::size_t>(CategoryIndex(DayCategory::kNegativeEI))] = true;
  for (const CategorySelection& selection : {rare, often}) {
    const FindingDays days(selection);
    for (double from : {0.0, 1.0, 6.0, 7.0, 21251.0, 21252.0, 21253.0, 1e7 + 3}) {
      for (double span : {0.0, 5.0, 40.0, 21300.0}) {
        EXPECT_EQ(days.Next(from, from + span), DayByDay(from, from + span, selection))
            << "from " << from << " span " << span;
      }
    }
  }
  EXPECT_EQ(FindingDays(CategorySelection{}).Next(0, 1e6), std::nullopt) << "nothing selected";
}

}  // namespace
}  // namespace vlnoskop
