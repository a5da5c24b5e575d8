#include "calendar/counted_dates.h"

#include <gtest/gtest.h>

#include <string>

#include "calendar/calendar.h"
#include "calendar_test_support.h"

namespace vlnoskop {
namespace {

// The walks date each day from the previous one instead of counting from
// the base every time; both must give the same dates.
TEST(CountedDates, CountedOnFromTheLastDatedDayAgreesWithCountingFromTheBase) {
  const struct {
    CalendarDate base;
    double base_offset;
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
    CountedDates dates(c.base, c.base_offset);
    for (double n = 0; n <= c.last; n += c.step) {
      const CalendarDate expected = DateFromOffset(c.base, n, 0);
      const CalendarDate got = dates.DateOf(c.base_offset + n);
      ASSERT_EQ(got, expected) << "base " << ToString(c.base) << ", n = " << n << ": "
                               << ToString(got) << " instead of " << ToString(expected);
      ASSERT_TRUE(IsValidDate(got));
    }
  }
}

TEST(CountedDates, ADayBeforeTheLastDatedOneIsCountedFromTheBase) {
  CountedDates dates({1, 3, 1995}, 100);
  EXPECT_EQ(dates.DateOf(140), (CalendarDate{10, 4, 1995}));
  EXPECT_EQ(dates.DateOf(101), (CalendarDate{2, 3, 1995}));
  EXPECT_EQ(dates.DateOf(141), (CalendarDate{11, 4, 1995}));
}

}  // namespace
}  // namespace vlnoskop
