/*
 * Classifies a day by looking up each cycle's position in a table of marks, gathering for each
 * kind the cycles that share it, and turning that set into one category index. The index, kind
 * times seven plus the place of the set, also picks the row of the text table, so the enum, the
 * place table and the text rows must keep the same order. FindingsOfPeriod runs the same
 * classification over a whole common period for callers that look days up instead. The tables are
 * constant, and the text columns are checked while compiling.
 */
#include "core/day_classification.h"

#include <cmath>
#include <cstdint>

#include "platform/kamenicky.h"
#include "platform/texts.h"

namespace vlnoskop {

namespace {

// The kinds marked at each position of a cycle, looked up rather than
// computed for each of the millions of days a scan may classify.
template <Cycle kCycle>
struct CycleMarks {
  std::array<KindSet, CycleLength(kCycle)> at{};
  constexpr CycleMarks() {
    for (int position = 0; position < CycleLength(kCycle); ++position) {
      at[static_cast<std::size_t>(position)] = KindsAt(kCycle, position);
    }
  }
};

// Filled during compilation, so classifying a day costs one array access per cycle. The arrays
// differ in length: each may be indexed only with the CyclePosition of its own cycle.
constexpr CycleMarks<Cycle::kPhysical> kPhysicalMarks;
constexpr CycleMarks<Cycle::kEmotional> kEmotionalMarks;
constexpr CycleMarks<Cycle::kIntellectual> kIntellectualMarks;

// Cycle sets as bits (P 1, E 2, I 4) to the category's place within its kind:
// P, E, I, P+E, E+I, P+I, P+E+I.
constexpr int kPlaceOfSet[8] = {-1, 0, 1, 3, 2, 5, 4, 6};

// Rows stand in DayCategory order because TextOf indexes them directly: critical 0 to 6, positive
// 7 to 13, negative 14 to 20. A missing last row would be zero-filled without an error, but its
// end column of 0 then fails the column check below.
constexpr CategoryText kCategoryTexts[kDayCategoryCount] = {
    {13, FieldKey("KRITICKÝ  deň vo FYZICKOM       cykle : "_kam),
     FieldKey("KRITICKÝ  deň vo FYZYCKOM       cykle : "_kam)},
    {13, FieldKey("KRITICKÝ  deň v  CITOVOM        cykle : "_kam),
     FieldKey("KRITICKÝ  deň v  CITOVOM        cykle : "_kam)},
    {13, FieldKey("KRITICKÝ  deň v  INTELEKTUÁLNOM cykle : "_kam),
     FieldKey("KRITICKÝ  deň v  INTELEKTUÁLNOM cykle : "_kam)},
    {3, FieldKey("DVOJNÁSOBNE KRITICKÝ  deň vo FYZICKOM a CITOVOM        cykle : "_kam),
     FieldKey("DVOJNÁSOBNE KRITICKÝ deň vo FYZICKOM a CITOVOM        cykle : "_kam)},
    {3, FieldKey("DVOJNÁSOBNE KRITICKÝ  deň v  CITOVOM  a INTELEKTUÁLNOM cykle : "_kam),
     FieldKey("DVOJNÁSOBNE KRITICKÝ deň v  CITOVOM  a INTELEKTUÁLNOM cykle : "_kam)},
    {3, FieldKey("DVOJNÁSOBNE KRITICKÝ  deň vo FYZICKOM a INTELEKTUÁLNOM cykle : "_kam),
     FieldKey("DVOJNÁSOBNE KRITICKÝ deň vo FYZICKOM a INTELEKTUÁLNOM cykle : "_kam)},
    {1, FieldKey("3 - KRÁT  KRITICKÝ deň vo FYZICKOM, CITOVOM A INTELEKTUÁLNOM cykle:"_kam),
     FieldKey("3 - KRÁT  KRITICKÝ deň vo FYZICKOM, CITOVOM A INTELEKTUÁLNOM cykle:"_kam),
     FieldKey("TROJNÁSOBNE KRITICKÝ  deň vo FYZICKOM, CITOVOM A INTELEKTUÁLNOM cykle : "_kam)},
    {13, FieldKey("POZITÍVNY deň vo FYZICKOM       cykle : "_kam),
     FieldKey("POZITÍVNY deň vo FYZICKOM       cykle : "_kam)},
    {13, FieldKey("POZITÍVNY deň v  CITOVOM        cykle : "_kam),
     FieldKey("POZITÍVNY deň v  CITOVOM        cykle : "_kam)},
    {13, FieldKey("POZITÍVNY deň v  INTELEKTUÁLNOM cykle : "_kam),
     FieldKey("POZITÍVNY deň v  INTELEKTUÁLNOM cykle : "_kam)},
    {3, FieldKey("DVOJNÁSOBNE POZITÍVNY deň vo FYZICKOM a CITOVOM        cykle : "_kam),
     FieldKey("DVOJNÁSOBNE POZITÍVNY deň vo FYZICKOM a CITOVOM        cykle : "_kam)},
    {3, FieldKey("DVOJNÁSOBNE POZITÍVNY deň v  CITOVOM  a INTELEKTUÁLNOM cykle : "_kam),
     FieldKey("DVOJNÁSOBNE POZITÍVNY deň v  CITOVOM  a INTELEKTUÁLNOM cykle : "_kam)},
    {3, FieldKey("DVOJNÁSOBNE POZITÍVNY deň vo FYZICKOM a INTELEKTUÁLNOM cykle : "_kam),
     FieldKey("DVOJNÁSOBNE POZITÍVNY deň vo FYZICKOM a INTELEKTUÁLNOM cykle : "_kam)},
    {1, FieldKey("3 - KRÁT POZITÍVNY deň vo FYZICKOM, CITOVOM A INTELEKTUÁLNOM cykle:"_kam),
     FieldKey("3 - KRÁT POZITÍVNY deň vo FYZICKOM, CITOVOM A INTELEKTUÁLNOM cykle : "_kam),
     FieldKey("TROJNÁSOBNE POZITÍVNY deň vo FYZICKOM, CITOVOM A INTELEKTUÁLNOM cykle : "_kam)},
    {13, FieldKey("NEGATÍVNY deň vo FYZICKOM       cykle : "_kam),
     FieldKey("NEGATÍVNY deň vo FYZICKOM       cykle : "_kam)},
    {13, FieldKey("NEGATÍVNY deň v  CITOVOM        cykle : "_kam),
     FieldKey("NEGATÍVNY deň v  CITOVOM        cykle : "_kam)},
    {13, FieldKey("NEGATÍVNY deň v  INTELEKTUÁLNOM cykle : "_kam),
     FieldKey("NEGATÍVNY deň v  INTELEKTUÁLNOM cykle : "_kam)},
    {3, FieldKey("DVOJNÁSOBNE NEGATÍVNY deň vo FYZICKOM a CITOVOM        cykle : "_kam),
     FieldKey("DVOJNÁSOBNE NEGATÍVNY deň vo FYZICKOM a CITOVOM        cykle : "_kam)},
    {3, FieldKey("DVOJNÁSOBNE NEGATÍVNY deň v  CITOVOM  a INTELEKTUÁLNOM cykle : "_kam),
     FieldKey("DVOJNÁSOBNE NEGATÍVNY deň v  CITOVOM  a INTELEKTUÁLNOM cykle : "_kam)},
    {3, FieldKey("DVOJNÁSOBNE NEGATÍVNY deň vo FYZICKOM a INTELEKTUÁLNOM cykle : "_kam),
     FieldKey("DVOJNÁSOBNE NEGATÍVNY deň vo FYZICKOM a INTELEKTUÁLNOM cykle : "_kam)},
    {1, FieldKey("3 - KRÁT NEGATÍVNY deň vo FYZICKOM, CITOVOM A INTELEKTUÁLNOM cykle:"_kam),
     FieldKey("3 - KRÁT NEGATÍVNY deň vo FYZICKOM, CITOVOM A INTELEKTUÁLNOM cykle : "_kam),
     FieldKey("TROJNÁSOBNE NEGATÍVNY deň vo FYZICKOM, CITOVOM A INTELEKTUÁLNOM cykle : "_kam)},
};

// Every label and title ends where the date begins: column 54 for single
// categories, 67 for double and 69 for triple ones in the listing; in the
// summary 66 for the double critical and 71 for the triple positive and
// negative categories.
constexpr int EndColumn(const CategoryText& text, bool summary) {
  // Kamenický uses one byte per character, so size() is also the width in columns. The first label
  // has 40 characters after 13 blanks and ends in column 53, with the date in 54.
  return text.leading_blanks +
         static_cast<int>((summary ? text.summary_title : text.listing_label).size());
}
// The column after a category's label or title: where its date begins.
constexpr int DateColumn(int index, bool summary) {
  const int place = index % kCategoriesPerKind;
  // Index 11, for instance, leaves place 4, a pair of cycles, hence column 67.
  const int column = place < 3 ? 54 : (place < 6 ? 67 : 69);
  if (!summary) return column;
  // Their summary titles have one blank fewer before "deň" than the listing labels.
  if (index >= 3 && index < 6) return 66;  // the double critical categories
  // These two titles put a blank on either side of the final colon, two characters more than the
  // label's 69. The triple critical title, index 6, is spelled like its label and stays at 69.
  if (index == 13 || index == 20) return 71;
  return column;
}

constexpr bool EveryDateInItsColumn() {
  for (int index = 0; index < kDayCategoryCount; ++index) {
    for (bool summary : {false, true}) {
      if (EndColumn(kCategoryTexts[index], summary) + 1 != DateColumn(index, summary)) return false;
    }
  }
  return true;
}
// A text whose length changes without a matching change to its blanks or to DateColumn stops the
// build here. The selection questions are not measured.
static_assert(EveryDateInItsColumn());

}  // namespace

DayFindings ClassifyDay(double day_offset, const CategorySelection& selection) {
  // The common period is a multiple of each cycle, so its day gives each
  // cycle's position as the integer remainder.
  const std::uint32_t d = DayOfCommonPeriod(day_offset);
  const KindSet p = kPhysicalMarks.at[static_cast<std::size_t>(CyclePosition(d, Cycle::kPhysical))];
  const KindSet e =
      kEmotionalMarks.at[static_cast<std::size_t>(CyclePosition(d, Cycle::kEmotional))];
  const KindSet i =
      kIntellectualMarks.at[static_cast<std::size_t>(CyclePosition(d, Cycle::kIntellectual))];

  DayFindings findings;
  for (int kind = 0; kind < 3; ++kind) {
    const int bit = 1 << kind;
    const int set = ((p & bit) ? 1 : 0) | ((e & bit) ? 2 : 0) | ((i & bit) ? 4 : 0);
    // The empty set has place -1, which would yield index -1 or the last category of the kind
    // before, so it must be left out here.
    if (set == 0) continue;
    const int index = kind * kCategoriesPerKind + kPlaceOfSet[set];
    // Each of the three kinds adds at most one entry, so count stays within the array, and rising
    // kinds give the category order.
    if (selection[static_cast<std::size_t>(index)]) {
      findings.categories[static_cast<std::size_t>(findings.count++)] = CategoryAt(index);
    }
  }
  return findings;
}

std::vector<DayFindings> FindingsOfPeriod(const CategorySelection& selection) {
  std::vector<DayFindings> findings(kCommonPeriod);
  for (int d = 0; d < kCommonPeriod; ++d) {
    // Here d is already the day of the common period, so that day is also the index for lookups.
    // The selection is built into the entries: a different one needs a new vector.
    findings[static_cast<std::size_t>(d)] = ClassifyDay(d, selection);
  }
  return findings;
}

const CategoryText& TextOf(DayCategory category) {
  return kCategoryTexts[CategoryIndex(category)];
}

std::string_view SelectionQuestion(DayCategory category) {
  const CategoryText& text = TextOf(category);
  // Only the triple categories have a question of their own; the others leave it empty and are
  // asked by their listing label.
  return TrField(text.own_question.empty() ? text.listing_label : text.own_question);
}

}  // namespace vlnoskop
