// The rule the biorhythm scan applies to every day: in which of the three
// cycles the day is a critical, positive or negative day, combined into at
// most one category per kind; and the one table of the 21 categories' texts.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/cycles.h"

namespace vlnoskop {

// The 21 categories in their fixed order (kind, then the set of cycles),
// which is also the order of the findings of one day and of the category
// texts. P physical, E emotional, I intellectual.
enum class DayCategory : std::uint8_t {
  kCriticalP,
  kCriticalE,
  kCriticalI,
  kCriticalPE,
  kCriticalEI,
  kCriticalPI,
  kCriticalPEI,
  kPositiveP,
  kPositiveE,
  kPositiveI,
  kPositivePE,
  kPositiveEI,
  kPositivePI,
  kPositivePEI,
  kNegativeP,
  kNegativeE,
  kNegativeI,
  kNegativePE,
  kNegativeEI,
  kNegativePI,
  kNegativePEI,
};

inline constexpr int kDayCategoryCount = 21;
inline constexpr int kCategoriesPerKind = 7;

// One flag per category, indexed by the category's place in the order above.
using CategorySelection = std::array<bool, kDayCategoryCount>;

constexpr int CategoryIndex(DayCategory category) {
  return static_cast<int>(category);
}
constexpr DayCategory CategoryAt(int index) {
  return static_cast<DayCategory>(index);
}
constexpr DayKind KindOf(DayCategory category) {
  return static_cast<DayKind>(CategoryIndex(category) / kCategoriesPerKind);
}
// Double and triple categories stand between empty lines in every listing.
constexpr bool IsMultiple(DayCategory category) {
  return CategoryIndex(category) % kCategoriesPerKind >= 3;
}

// The findings of one day: 0 to 3 categories, at most one per kind, in the
// category order. A plain value so that the scan allocates nothing per day.
struct DayFindings {
  std::array<DayCategory, 3> categories{};
  int count = 0;

  const DayCategory* begin() const { return categories.data(); }
  const DayCategory* end() const { return categories.data() + count; }
};

// The findings of the day lying day_offset days after the birth date (a
// whole, non-negative number of days). A day belongs to exactly the category
// whose cycle set equals the set of cycles sharing the kind that day; it is
// reported only when that category is selected, with no fallback to the
// categories of smaller sets.
DayFindings ClassifyDay(double day_offset, const CategorySelection& selection);

// ClassifyDay of each day of the common period (day offset modulo
// kCommonPeriod): the findings repeat with the period, so a scan over
// millions of days classifies each day of the period once and looks every
// later day up here.
std::vector<DayFindings> FindingsOfPeriod(const CategorySelection& selection);

// The texts of one category, as the listing and the page summary write them.
// Both are written after leading_blanks blanks; they differ only where the
// summary has its own spelling or spacing.
struct CategoryText {
  int leading_blanks;
  std::string_view listing_label;  // Kamenický
  std::string_view summary_title;  // Kamenický
  // The selection screens' question, where it is not the listing label (the
  // triple categories are asked as "TROJNÁSOBNE ..."); empty otherwise.
  std::string_view own_question = {};  // Kamenický
};

const CategoryText& TextOf(DayCategory category);

// The question that asks whether the category is wanted, as the selection
// screens write it (without leading blanks).
std::string_view SelectionQuestion(DayCategory category);

}  // namespace vlnoskop
