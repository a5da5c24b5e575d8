/*
 * Pins how dates are padded and how found days are listed. The listing tests pass findings to
 * ListFinding, then read back either the page collected in BiorhythmState or the scripted screen.
 * Literal Slovak text is compared after conversion to UTF-8, while the row check stays in raw code
 * page bytes.
 */
#include "biorhythm/found_day_listing.h"

#include <gtest/gtest.h>

#include <string>

#include "calendar/calendar.h"
#include "calendar/calendar_test_support.h"
#include "calendar/date_text.h"
#include "platform/kamenicky.h"
#include "platform/scripted_console.h"

namespace vlnoskop {
namespace {

TEST(PaddedDateText, DayAndMonthRightAlignedInTwoColumns) {
  const struct {
    CalendarDate date;
    std::string text;
  } cases[] = {
      {{5, 3, 1995}, " 5. 3.1995"},     {{12, 11, 1995}, "12.11.1995"},
      {{1, 10, 2001}, " 1.10.2001"},    {{31, 12, 32767}, "31.12.32767"},
      {{1, 1, -32768}, " 1. 1.-32768"}, {{9, 9, 5}, " 9. 9.5"},
      {{29, 2, 0}, "29. 2.0"},
  };
  for (const auto& c : cases) EXPECT_EQ(PaddedDateText(c.date), c.text) << ToString(c.date);
}

TEST(ListFinding, KeepsEveryFindingOfThePageAndListsIt) {
  ScriptedConsole console;
  BiorhythmState state;
  constexpr int kFindings = 20;  // more than 33 days ever yield
  for (int i = 0; i < kFindings; ++i) {
    ListFinding(console, state, FoundDay{DayCategory::kPositiveE, {1, 1, 2000}});
  }
  // ASSERT rather than EXPECT: a wrong count ends the test before the loop, which would pass on an
  // empty page.
  ASSERT_EQ(state.page.size(), static_cast<std::size_t>(kFindings));
  for (const FoundDay& found : state.page) {
    EXPECT_EQ(KamToUtf8(FoundDaySummaryLine(found)),
              std::string(13, ' ') + "POZITÍVNY deň v  CITOVOM        cykle :  1. 1.2000");
  }
  EXPECT_FALSE(state.page_empty);
}

// The line a run without the screens prints for a found day is the
// listing's row, byte for byte.
TEST(ListFinding, TheListedRowIsTheFoundDaysLine) {
  for (DayCategory category :
       {DayCategory::kNegativeI, DayCategory::kCriticalPE, DayCategory::kPositivePEI}) {
    ScriptedConsole console;
    BiorhythmState state;
    ListFinding(console, state, FoundDay{category, {1, 3, 1996}});
    // A finding of a multiple category is expected one row lower, with row 1 left before it.
    const int row = IsMultiple(category) ? 2 : 1;
    const std::string line = FoundDayLine({category, {1, 3, 1996}});
    // RowBytes is the full 80 columns, so the line is padded to match; it must not exceed 80
    // bytes, because the subtraction is unsigned.
    EXPECT_EQ(console.Screen().RowBytes(row), line + std::string(80 - line.size(), ' '))
        << CategoryIndex(category);
  }
}

}  // namespace
}  // namespace vlnoskop
