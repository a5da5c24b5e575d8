#include "biorhythm/day_classification.h"

#include <cmath>
#include <cstdint>

#include "platform/kamenicky.h"

namespace vlnoskop {

namespace {

// The kinds of day marked at each position of a cycle, as bits (critical 1,
// positive 2, negative 4): a critical day at the start of a period and at the
// whole day nearest to half a period (halves rounded up), the positive day
// nearest to a quarter, the negative day nearest to three quarters.
constexpr std::uint8_t kCritical = 1;
constexpr std::uint8_t kPositive = 2;
constexpr std::uint8_t kNegative = 4;

template <int kLength>
struct CycleMarks {
  std::array<std::uint8_t, kLength> at{};
  constexpr CycleMarks(int critical_half, int positive, int negative) {
    at[0] = kCritical;
    at[static_cast<std::size_t>(critical_half)] = kCritical;
    at[static_cast<std::size_t>(positive)] = kPositive;
    at[static_cast<std::size_t>(negative)] = kNegative;
  }
};

constexpr CycleMarks<kPhysicalCycle> kPhysicalMarks{12, 6, 17};
constexpr CycleMarks<kEmotionalCycle> kEmotionalMarks{14, 7, 21};
constexpr CycleMarks<kIntellectualCycle> kIntellectualMarks{17, 8, 25};

// Cycle sets as bits (P 1, E 2, I 4) to the category's place within its kind:
// P, E, I, P+E, E+I, P+I, P+E+I.
constexpr int kPlaceOfSet[8] = {-1, 0, 1, 3, 2, 5, 4, 6};

constexpr CategoryText kCategoryTexts[kDayCategoryCount] = {
    {13, "KRITICKÝ  deň vo FYZICKOM       cykle : "_kam,
     "KRITICKÝ  deň vo FYZYCKOM       cykle : "_kam},
    {13, "KRITICKÝ  deň v  CITOVOM        cykle : "_kam,
     "KRITICKÝ  deň v  CITOVOM        cykle : "_kam},
    {13, "KRITICKÝ  deň v  INTELEKTUÁLNOM cykle : "_kam,
     "KRITICKÝ  deň v  INTELEKTUÁLNOM cykle : "_kam},
    {3, "DVOJNÁSOBNE KRITICKÝ  deň vo FYZICKOM a CITOVOM        cykle : "_kam,
     "DVOJNÁSOBNE KRITICKÝ deň vo FYZICKOM a CITOVOM        cykle : "_kam},
    {3, "DVOJNÁSOBNE KRITICKÝ  deň v  CITOVOM  a INTELEKTUÁLNOM cykle : "_kam,
     "DVOJNÁSOBNE KRITICKÝ deň v  CITOVOM  a INTELEKTUÁLNOM cykle : "_kam},
    {3, "DVOJNÁSOBNE KRITICKÝ  deň vo FYZICKOM a INTELEKTUÁLNOM cykle : "_kam,
     "DVOJNÁSOBNE KRITICKÝ deň vo FYZICKOM a INTELEKTUÁLNOM cykle : "_kam},
    {1, "3 - KRÁT  KRITICKÝ deň vo FYZICKOM, CITOVOM A INTELEKTUÁLNOM cykle:"_kam,
     "3 - KRÁT  KRITICKÝ deň vo FYZICKOM, CITOVOM A INTELEKTUÁLNOM cykle:"_kam},
    {13, "POZITÍVNY deň vo FYZICKOM       cykle : "_kam,
     "POZITÍVNY deň vo FYZICKOM       cykle : "_kam},
    {13, "POZITÍVNY deň v  CITOVOM        cykle : "_kam,
     "POZITÍVNY deň v  CITOVOM        cykle : "_kam},
    {13, "POZITÍVNY deň v  INTELEKTUÁLNOM cykle : "_kam,
     "POZITÍVNY deň v  INTELEKTUÁLNOM cykle : "_kam},
    {3, "DVOJNÁSOBNE POZITÍVNY deň vo FYZICKOM a CITOVOM        cykle : "_kam,
     "DVOJNÁSOBNE POZITÍVNY deň vo FYZICKOM a CITOVOM        cykle : "_kam},
    {3, "DVOJNÁSOBNE POZITÍVNY deň v  CITOVOM  a INTELEKTUÁLNOM cykle : "_kam,
     "DVOJNÁSOBNE POZITÍVNY deň v  CITOVOM  a INTELEKTUÁLNOM cykle : "_kam},
    {3, "DVOJNÁSOBNE POZITÍVNY deň vo FYZICKOM a INTELEKTUÁLNOM cykle : "_kam,
     "DVOJNÁSOBNE POZITÍVNY deň vo FYZICKOM a INTELEKTUÁLNOM cykle : "_kam},
    {1, "3 - KRÁT POZITÍVNY deň vo FYZICKOM, CITOVOM A INTELEKTUÁLNOM cykle:"_kam,
     "3 - KRÁT POZITÍVNY deň vo FYZICKOM, CITOVOM A INTELEKTUÁLNOM cykle : "_kam},
    {13, "NEGATÍVNY deň vo FYZICKOM       cykle : "_kam,
     "NEGATÍVNY deň vo FYZICKOM       cykle : "_kam},
    {13, "NEGATÍVNY deň v  CITOVOM        cykle : "_kam,
     "NEGATÍVNY deň v  CITOVOM        cykle : "_kam},
    {13, "NEGATÍVNY deň v  INTELEKTUÁLNOM cykle : "_kam,
     "NEGATÍVNY deň v  INTELEKTUÁLNOM cykle : "_kam},
    {3, "DVOJNÁSOBNE NEGATÍVNY deň vo FYZICKOM a CITOVOM        cykle : "_kam,
     "DVOJNÁSOBNE NEGATÍVNY deň vo FYZICKOM a CITOVOM        cykle : "_kam},
    {3, "DVOJNÁSOBNE NEGATÍVNY deň v  CITOVOM  a INTELEKTUÁLNOM cykle : "_kam,
     "DVOJNÁSOBNE NEGATÍVNY deň v  CITOVOM  a INTELEKTUÁLNOM cykle : "_kam},
    {3, "DVOJNÁSOBNE NEGATÍVNY deň vo FYZICKOM a INTELEKTUÁLNOM cykle : "_kam,
     "DVOJNÁSOBNE NEGATÍVNY deň vo FYZICKOM a INTELEKTUÁLNOM cykle : "_kam},
    {1, "3 - KRÁT NEGATÍVNY deň vo FYZICKOM, CITOVOM A INTELEKTUÁLNOM cykle:"_kam,
     "3 - KRÁT NEGATÍVNY deň vo FYZICKOM, CITOVOM A INTELEKTUÁLNOM cykle : "_kam},
};

// Every label and title ends where the date begins: column 54 for single
// categories, 67 for double and 69 for triple ones in the listing; in the
// summary 66 for the double critical and 71 for the triple positive and
// negative categories.
constexpr int EndColumn(const CategoryText& text, bool summary) {
  return text.leading_blanks +
         static_cast<int>((summary ? text.summary_title : text.listing_label).size());
}
static_assert(EndColumn(kCategoryTexts[0], false) == 53 &&
              EndColumn(kCategoryTexts[0], true) == 53);
static_assert(EndColumn(kCategoryTexts[3], false) == 66 &&
              EndColumn(kCategoryTexts[3], true) == 65);
static_assert(EndColumn(kCategoryTexts[6], false) == 68 &&
              EndColumn(kCategoryTexts[6], true) == 68);
static_assert(EndColumn(kCategoryTexts[13], false) == 68 &&
              EndColumn(kCategoryTexts[13], true) == 70);

}  // namespace

std::uint32_t DayOfCommonPeriod(double day_offset) {
  // The remainder is taken in doubles, where it is exact for whole numbers,
  // so that no offset, however large, is converted to an integer type that
  // cannot hold it. A negative or non-finite offset (outside the contract)
  // is taken as 0.
  if (!(day_offset > 0) || !std::isfinite(day_offset)) return 0;
  return static_cast<std::uint32_t>(std::fmod(day_offset, kCommonPeriod));
}

DayFindings ClassifyDay(double day_offset, const CategorySelection& selection) {
  // The common period is a multiple of each cycle, so its day gives each
  // cycle's position as the integer remainder.
  const std::uint32_t d = DayOfCommonPeriod(day_offset);
  const std::uint8_t p = kPhysicalMarks.at[d % kPhysicalCycle];
  const std::uint8_t e = kEmotionalMarks.at[d % kEmotionalCycle];
  const std::uint8_t i = kIntellectualMarks.at[d % kIntellectualCycle];

  DayFindings findings;
  for (int kind = 0; kind < 3; ++kind) {
    const int bit = 1 << kind;
    const int set = ((p & bit) ? 1 : 0) | ((e & bit) ? 2 : 0) | ((i & bit) ? 4 : 0);
    if (set == 0) continue;
    const int index = kind * kCategoriesPerKind + kPlaceOfSet[set];
    if (selection[static_cast<std::size_t>(index)]) {
      findings.categories[static_cast<std::size_t>(findings.count++)] = CategoryAt(index);
    }
  }
  return findings;
}

std::vector<bool> FindingPattern(const CategorySelection& selection) {
  std::vector<bool> pattern(kCommonPeriod);
  for (int d = 0; d < kCommonPeriod; ++d) {
    pattern[static_cast<std::size_t>(d)] = ClassifyDay(d, selection).count > 0;
  }
  return pattern;
}

const CategoryText& TextOf(DayCategory category) {
  return kCategoryTexts[CategoryIndex(category)];
}

}  // namespace vlnoskop
