#include "biorhythm/found_day_listing.h"

#include <gtest/gtest.h>

#include <string>

#include "calendar/calendar.h"
#include "calendar/date_text.h"
#include "platform/kamenicky.h"
#include "platform/scripted_console.h"

namespace vlnoskop {
namespace {

std::string Show(const CalendarDate& d) {
  return std::to_string(d.day) + "." + std::to_string(d.month) + "." + std::to_string(d.year);
}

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
  for (const auto& c : cases) EXPECT_EQ(PaddedDateText(c.date), c.text) << Show(c.date);
}

// The listing dates each finding from the previous one instead of counting
// from the start date every time; both must give the same dates.
TEST(DateOfCurrentDay, CountedOnFromTheLastDatedDayAgreesWithCountingFromTheStart) {
  const struct {
    CalendarDate start;
    double start_offset;
    double step;
    double last;
  } cases[] = {
      {{1, 1, 1990}, 0, 1, 1500},  // day by day over leap days
      {{28, 2, 1900}, 7, 3, 3000},
      {{27, 2, -4}, 100, 5, 4000},               // negative years, year 0
      {{20, 12, 32760}, 0, 29, 2567},            // up to the last 16-bit year
      {{1, 1, -32768}, 12345, 21252, 23937023},  // the widest range, a triple positive day apart
      {{1, 1, -32768}, 0, 99991, 23937023},
  };
  for (const auto& c : cases) {
    BiorhythmState state;
    state.scan_start_date = c.start;
    state.scan_start_offset = c.start_offset;
    state.dated_offset = c.start_offset;
    state.dated_date = c.start;
    for (double n = 0; n <= c.last; n += c.step) {
      state.current_day_offset = c.start_offset + n;
      const CalendarDate expected = DateFromOffset(c.start, n, 0);
      const CalendarDate got = DateOfCurrentDay(state);
      ASSERT_EQ(got, expected) << "start " << Show(c.start) << ", n = " << n << ": " << Show(got)
                               << " instead of " << Show(expected);
      ASSERT_TRUE(IsValidDate(got));
    }
  }
}

TEST(DateOfCurrentDay, ADayBeforeTheLastDatedOneIsCountedFromTheStart) {
  BiorhythmState state;
  state.scan_start_date = {1, 3, 1995};
  state.scan_start_offset = 100;
  state.dated_offset = 100;
  state.dated_date = state.scan_start_date;
  state.current_day_offset = 140;
  EXPECT_EQ(DateOfCurrentDay(state), (CalendarDate{10, 4, 1995}));
  state.current_day_offset = 101;  // moved back by someone else
  EXPECT_EQ(DateOfCurrentDay(state), (CalendarDate{2, 3, 1995}));
  state.current_day_offset = 141;
  EXPECT_EQ(DateOfCurrentDay(state), (CalendarDate{11, 4, 1995}));
}

TEST(ListFinding, StoresNoMoreThanTheSlotsHoldAndListsEveryFinding) {
  ScriptedConsole console;
  BiorhythmState state;
  state.scan_start_date = {1, 1, 2000};
  state.dated_date = state.scan_start_date;
  for (int i = 0; i < kPageSlots + 3; ++i) ListFinding(console, state, DayCategory::kPositiveE);
  EXPECT_EQ(state.next_slot, kPageSlots + 1);
  for (const PageEntry& entry : state.page_entries) {
    EXPECT_EQ(KamToUtf8(FoundDaySummaryLine(entry)),
              std::string(13, ' ') + "POZITÍVNY deň v  CITOVOM        cykle :  1. 1.2000");
  }
  EXPECT_FALSE(state.page_empty);
  ClearPageEntries(state);
  for (const PageEntry& entry : state.page_entries) EXPECT_EQ(entry, PageEntry{});
}

// The line a run without the screens prints for a found day is the
// listing's row, byte for byte.
TEST(ListFinding, TheListedRowIsTheFoundDaysLine) {
  for (DayCategory category :
       {DayCategory::kNegativeI, DayCategory::kCriticalPE, DayCategory::kPositivePEI}) {
    ScriptedConsole console;
    BiorhythmState state;
    state.scan_start_date = {28, 2, 1996};
    state.dated_date = state.scan_start_date;
    state.current_day_offset = 2;
    ListFinding(console, state, category);
    const int row = IsMultiple(category) ? 2 : 1;
    const std::string line = FoundDayLine({category, {1, 3, 1996}});
    EXPECT_EQ(console.Screen().RowBytes(row), line + std::string(80 - line.size(), ' '))
        << CategoryIndex(category);
  }
}

}  // namespace
}  // namespace vlnoskop
