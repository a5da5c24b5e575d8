/*
 * Checks how a day offset from birth is sorted into critical, positive and negative categories,
 * for a given selection of categories. The expectations rest on the common period of 21252 days:
 * single days are compared with known findings, whole periods are counted, and the table from
 * FindingsOfPeriod is compared day by day with ClassifyDay. Small helpers build selections and
 * turn findings into vectors that can be compared and printed. The remaining tests cover the
 * category texts and offsets that are negative, infinite or not a number.
 */
#include "core/day_classification.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "platform/kamenicky.h"

namespace vlnoskop {
namespace {

using C = DayCategory;

CategorySelection AllSelected() {
  CategorySelection all{};
  all.fill(true);
  return all;
}

// Starts from a selection with everything false, so categories not listed stay off and an empty
// list selects nothing.
CategorySelection Only(std::initializer_list<DayCategory> categories) {
  CategorySelection selection{};
  for (DayCategory c : categories) selection[static_cast<std::size_t>(CategoryIndex(c))] = true;
  return selection;
}

// Copies the range of findings into a vector, whose equality checks number, content and order at
// once.
std::vector<DayCategory> Findings(double d, const CategorySelection& selection) {
  const DayFindings found = ClassifyDay(d, selection);
  return std::vector<DayCategory>(found.begin(), found.end());
}

// Prints categories counted from 1, the same numbering as in the "category" failure messages
// below.
std::string Names(const std::vector<DayCategory>& categories) {
  std::string out;
  for (DayCategory c : categories) out += std::to_string(CategoryIndex(c) + 1) + " ";
  return out;
}

struct DayCase {
  double d;
  std::vector<DayCategory> expected;
};

// The table can be checked by remainders. Day 17 is remainder 17 in both the 23-day and the 33-day
// cycle, a negative day in the first and a critical one in the second, hence two findings. Day 182
// leaves 14 by 28 and 17 by 33, both critical, and these merge into the one category kCriticalEI.
// Day 17003 leaves 6, 7 and 8, the positive positions of all three cycles.
TEST(ClassifyDay, MarkedDaysOfEachCycleWithAllCategories) {
  const DayCase cases[] = {
      {0, {C::kCriticalPEI}},
      {6, {C::kPositiveP}},
      {7, {C::kPositiveE}},
      {8, {C::kPositiveI}},
      {12, {C::kCriticalP}},
      {14, {C::kCriticalE}},
      {21, {C::kNegativeE}},
      {23, {C::kCriticalP}},
      {25, {C::kNegativeI}},
      {28, {C::kCriticalE}},
      {33, {C::kCriticalI}},
      // two kinds on one day, critical first
      {17, {C::kCriticalI, C::kNegativeP}},
      {182, {C::kCriticalEI}},
      {196, {C::kCriticalPE}},
      {380, {C::kCriticalPI}},
      {259, {C::kPositivePE}},
      {305, {C::kPositivePI}},
      {371, {C::kPositiveEI}},
      {385, {C::kNegativePE}},
      {454, {C::kNegativePI}},
      {553, {C::kNegativeEI}},
      {4249, {C::kNegativePEI}},
      {17003, {C::kPositivePEI}},
      {1, {}},
      {2, {}},
      // the pattern repeats every 23 x 28 x 33 days
      {21252, {C::kCriticalPEI}},
      {21252.0 * 1000 + 17003, {C::kPositivePEI}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Findings(c.d, AllSelected()), c.expected)
        << "d = " << c.d << ": got " << Names(Findings(c.d, AllSelected()));
  }
}

// Each cycle has two critical positions, and a day counts as single critical only if the other two
// cycles are not critical: 2 * 26 * 31 = 1612 for P. All three meet on 2 * 2 * 2 = 8 days. For the
// positive days of P, the shared ones come off: 924 - 33 - 28 + 1 = 864, the triple being added
// back because it was taken off twice.
TEST(ClassifyDay, CountsOfEveryCategoryOverOnePeriod) {
  std::array<int, kDayCategoryCount> counts{};
  for (int d = 0; d < 21252; ++d) {
    for (DayCategory c : ClassifyDay(d, AllSelected()))
      ++counts[static_cast<std::size_t>(CategoryIndex(c))];
  }
  // Critical counts as stated for the cycle table; the positive and negative
  // ones follow from one marked position per period (924, 759 and 644 days in
  // P, E and I; 33, 28 and 23 shared days for P+E, P+I and E+I; one triple).
  const std::array<int, kDayCategoryCount> expected = {
      1612, 1302, 1092, 124, 84, 104, 8,  //
      864,  704,  594,  32,  22, 27,  1,  //
      864,  704,  594,  32,  22, 27,  1,
  };
  for (int i = 0; i < kDayCategoryCount; ++i) {
    EXPECT_EQ(counts[static_cast<std::size_t>(i)], expected[static_cast<std::size_t>(i)])
        << "category " << i + 1;
  }
}

TEST(ClassifyDay, ThePatternRepeatsEvery21252Days) {
  // Every seventh day is sampled, 3036 in all, each against the day 37 periods later.
  for (int d = 0; d < 21252; d += 7) {
    EXPECT_EQ(Findings(d, AllSelected()), Findings(d + 21252.0 * 37, AllSelected())) << d;
  }
}

TEST(FindingsOfPeriod, AreTheFindingsOfEachDayOfThePeriodForTheSelection) {
  const CategorySelection selections[] = {AllSelected(), Only({C::kPositivePEI}),
                                          Only({C::kCriticalP, C::kNegativeEI}),
                                          CategorySelection{}};
  for (const CategorySelection& selection : selections) {
    const std::vector<DayFindings> findings = FindingsOfPeriod(selection);
    // The size is asserted first because the loop below indexes all 21252 entries.
    ASSERT_EQ(findings.size(), 21252u);
    int marked = 0;
    for (int d = 0; d < 21252; ++d) {
      const DayFindings& found = findings[static_cast<std::size_t>(d)];
      ASSERT_EQ(std::vector<DayCategory>(found.begin(), found.end()), Findings(d, selection)) << d;
      marked += found.count > 0;
    }
    // The lengths 23, 28 and 33 share no factor, so one given position in each of them coincides
    // on exactly one day of the period, here day 17003.
    if (selection == Only({C::kPositivePEI})) {
      EXPECT_EQ(marked, 1);
    }
    if (selection == CategorySelection{}) {
      EXPECT_EQ(marked, 0);
    }
  }
}

// A day belongs to its most specific category within a kind. If that one is not selected, the kind
// yields nothing, even when the categories of the single cycles are selected.
TEST(ClassifyDay, NoFallbackToTheCategoriesOfSmallerSets) {
  const CategorySelection singles =
      Only({C::kCriticalP, C::kCriticalE, C::kCriticalI, C::kPositiveP, C::kPositiveE,
            C::kPositiveI, C::kNegativeP, C::kNegativeE, C::kNegativeI});
  EXPECT_TRUE(Findings(0, singles).empty()) << "the birth day is only a triple critical day";
  EXPECT_TRUE(Findings(182, singles).empty()) << "a double critical E+I day is not a single one";
  EXPECT_TRUE(Findings(17003, singles).empty());
  // the doubles do not stand in for a triple either
  EXPECT_TRUE(Findings(0, Only({C::kCriticalPE, C::kCriticalEI, C::kCriticalPI})).empty());
  // the day's own category is found when it alone is selected
  EXPECT_EQ(Findings(182, Only({C::kCriticalEI})), std::vector<DayCategory>{C::kCriticalEI});
  // one kind's selection does not affect another kind on the same day
  EXPECT_EQ(Findings(17, Only({C::kNegativeP})), std::vector<DayCategory>{C::kNegativeP});
  EXPECT_EQ(Findings(17, Only({C::kCriticalI})), std::vector<DayCategory>{C::kCriticalI});
  CategorySelection none{};
  for (int d = 0; d < 21252; ++d) ASSERT_EQ(ClassifyDay(d, none).count, 0) << d;
}

TEST(ClassifyDay, AtMostOneFindingPerKindAndFifteenPerPage) {
  // The extra 33 days let a window that starts on the last day of the period run its full length
  // without wrapping the index.
  std::vector<int> per_day(21252 + 33);
  for (std::size_t d = 0; d < per_day.size(); ++d) {
    const DayFindings found = ClassifyDay(static_cast<double>(d), AllSelected());
    per_day[d] = found.count;
    ASSERT_LE(found.count, 3);
    for (int i = 1; i < found.count; ++i) {
      // Strictly rising kinds prove two things together: the findings are in order of kind, and no
      // kind appears twice.
      ASSERT_LT(static_cast<int>(KindOf(found.categories[static_cast<std::size_t>(i - 1)])),
                static_cast<int>(KindOf(found.categories[static_cast<std::size_t>(i)])))
          << "kinds in order, one each, day " << d;
    }
  }
  int most = 0;
  for (int start = 0; start < 21252; ++start) {
    int in_window = 0;
    // Sums the findings over 33 consecutive days, starting from each day of the period in turn.
    for (int d = start; d < start + 33; ++d) in_window += per_day[static_cast<std::size_t>(d)];
    most = std::max(most, in_window);
  }
  EXPECT_LE(most, 15);
  // The upper bound alone would also hold if all counts were zero; this lower bound rules that
  // out.
  EXPECT_GE(most, 12) << "the windows are really counted";
}

TEST(CategoryTexts, TheSummaryDiffersFromTheListingOnlyWhereItsSpellingDoes) {
  // The texts are converted to UTF-8 before comparing, so the expected strings can be written
  // readably. Spelling and spacing both count: the summary has FYZYCKOM where the listing has
  // FYZICKOM, and other pairs differ only in blanks.
  EXPECT_EQ(KamToUtf8(TextOf(C::kCriticalP).summary_title),
            "KRITICKÝ  deň vo FYZYCKOM       cykle : ");
  EXPECT_EQ(KamToUtf8(TextOf(C::kCriticalP).listing_label),
            "KRITICKÝ  deň vo FYZICKOM       cykle : ");
  EXPECT_EQ(KamToUtf8(TextOf(C::kCriticalEI).listing_label),
            "DVOJNÁSOBNE KRITICKÝ  deň v  CITOVOM  a INTELEKTUÁLNOM cykle : ");
  EXPECT_EQ(KamToUtf8(TextOf(C::kCriticalEI).summary_title),
            "DVOJNÁSOBNE KRITICKÝ deň v  CITOVOM  a INTELEKTUÁLNOM cykle : ");
  EXPECT_EQ(KamToUtf8(TextOf(C::kCriticalPEI).listing_label),
            "3 - KRÁT  KRITICKÝ deň vo FYZICKOM, CITOVOM A INTELEKTUÁLNOM cykle:");
  EXPECT_EQ(KamToUtf8(TextOf(C::kNegativePEI).listing_label),
            "3 - KRÁT NEGATÍVNY deň vo FYZICKOM, CITOVOM A INTELEKTUÁLNOM cykle:");
  EXPECT_EQ(KamToUtf8(TextOf(C::kNegativePEI).summary_title),
            "3 - KRÁT NEGATÍVNY deň vo FYZICKOM, CITOVOM A INTELEKTUÁLNOM cykle : ");
  EXPECT_EQ(KamToUtf8(TextOf(C::kPositiveEI).listing_label),
            "DVOJNÁSOBNE POZITÍVNY deň v  CITOVOM  a INTELEKTUÁLNOM cykle : ");
  const std::vector<DayCategory> differing = {C::kCriticalP,  C::kCriticalPE,  C::kCriticalEI,
                                              C::kCriticalPI, C::kPositivePEI, C::kNegativePEI};
  // Going through every category makes the list above binding both ways: a listed pair must
  // differ, and an unlisted one must not.
  for (int i = 0; i < kDayCategoryCount; ++i) {
    const DayCategory c = CategoryAt(i);
    const bool differs = std::find(differing.begin(), differing.end(), c) != differing.end();
    EXPECT_EQ(TextOf(c).listing_label != TextOf(c).summary_title, differs) << "category " << i + 1;
  }
}

}  // namespace
}  // namespace vlnoskop

namespace vlnoskop {
namespace {

// A negative, infinite or NaN offset has no usable remainder, so it must give the same findings as
// offset 0.
TEST(ClassifyDay, OffsetsOutsideTheContractAreTakenAsTheBirthDay) {
  CategorySelection all{};
  all.fill(true);
  const DayFindings birth = ClassifyDay(0, all);
  for (double d : {-1.0, -1e300, HUGE_VAL, std::nan("")}) {
    const DayFindings f = ClassifyDay(d, all);
    // Asserted before the element comparison, so that categories[0] is read only when the counts
    // agree; day 0 has one finding, the triple critical one.
    ASSERT_EQ(f.count, birth.count) << d;
    EXPECT_EQ(f.categories[0], birth.categories[0]) << d;
  }
  // Whole offsets far beyond 32 bits keep their exact remainder.
  EXPECT_EQ(DayOfCommonPeriod(21252.0 * 4294967296.0 + 17003), 17003u);
}

}  // namespace
}  // namespace vlnoskop
