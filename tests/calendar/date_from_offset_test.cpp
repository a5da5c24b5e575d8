/*
 * Tests DateFromOffset, which dates the day a given count after a base date, and DefaultEndDate,
 * which moves a date one month on. Hand-picked cases pin leap days, year ends and the limits of
 * the 16-bit year. The longer tests check the same function against two independent references: a
 * walk with NextDay, and the difference of two DayNumber values. DaysBetween is then used to turn
 * each date back into its count, so a change in either direction of the arithmetic shows up here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "calendar/calendar.h"
#include "calendar_test_support.h"

namespace vlnoskop {
namespace {

using test_calendar::DayNumber;
using test_calendar::NextDay;

// One row of the edge table; n is counted with a base offset of 0, so it is directly the number of
// days after base.
struct OffsetCase {
  CalendarDate base;
  double n;
  CalendarDate expected;
};

TEST(DateFromOffset, EdgeCases) {
  // The widest span follows from the calendar without a century rule: 65536 years of 365 days plus
  // 16384 leap days make 23937024 days, so the last one lies 23937023 after the first.
  const std::vector<OffsetCase> cases = {
      {Date(1, 1, 1990), 0, Date(1, 1, 1990)},
      {Date(1, 1, 1990), 30, Date(31, 1, 1990)},
      {Date(1, 1, 1990), 31, Date(1, 2, 1990)},
      {Date(1, 1, 1990), 364, Date(31, 12, 1990)},
      {Date(1, 1, 1990), 365, Date(1, 1, 1991)},
      {Date(1, 1, 1992), 58, Date(28, 2, 1992)},
      {Date(1, 1, 1992), 59, Date(29, 2, 1992)},
      {Date(1, 1, 1992), 60, Date(1, 3, 1992)},
      {Date(1, 1, 1992), 364, Date(30, 12, 1992)},
      {Date(1, 1, 1992), 365, Date(31, 12, 1992)},
      {Date(1, 1, 1992), 366, Date(1, 1, 1993)},
      {Date(1, 1, 1992), 729, Date(30, 12, 1993)},
      {Date(1, 1, 1991), 365 + 364, Date(30, 12, 1992)},  // R = 365 in a leap year
      {Date(28, 2, 1991), 1, Date(1, 3, 1991)},
      {Date(28, 2, 1992), 1, Date(29, 2, 1992)},
      {Date(29, 2, 1992), 0, Date(29, 2, 1992)},
      {Date(29, 2, 1992), 1, Date(1, 3, 1992)},
      {Date(29, 2, 1992), 366, Date(1, 3, 1993)},
      {Date(29, 2, 1992), 1461, Date(29, 2, 1996)},
      {Date(31, 12, 1999), 0, Date(31, 12, 1999)},
      {Date(31, 12, 1999), 1, Date(1, 1, 2000)},
      {Date(28, 2, 1900), 1, Date(29, 2, 1900)},
      {Date(28, 2, 2100), 1, Date(29, 2, 2100)},
      {Date(31, 12, -1), 1, Date(1, 1, 0)},
      {Date(1, 1, 0), 59, Date(29, 2, 0)},
      {Date(1, 1, -4), 59, Date(29, 2, -4)},
      {Date(1, 1, -32768), 0, Date(1, 1, -32768)},
      {Date(1, 1, -32768), 365, Date(31, 12, -32768)},
      {Date(1, 1, -32768), 23937023, Date(31, 12, 32767)},  // the widest span
      {Date(30, 12, 32767), 1, Date(31, 12, 32767)},
  };
  for (const OffsetCase& c : cases) {
    EXPECT_EQ(DateFromOffset(c.base, c.n, 0), c.expected) << ToString(c.base) << " + " << c.n;
  }
}

// Only the difference of the two offsets may matter: 1220 counted from 1000 must give the same
// date as 220 counted from 0.
TEST(DateFromOffset, CountsFromTheBaseOffset) {
  const CalendarDate base = Date(24, 5, 1990);
  for (const double n : {0.0, 1.0, 7.0, 220.0, 366.0, 5000.0}) {
    const CalendarDate expected = DateFromOffset(base, n, 0);
    EXPECT_EQ(DateFromOffset(base, 1000 + n, 1000), expected) << n;
    EXPECT_EQ(DateFromOffset(base, 12345.0 + n, 12345.0), expected) << n;
  }
  EXPECT_EQ(DateFromOffset(base, 1000, 1000), base);
}

// There is no counting backwards: 999 against 1000 stays on the base date. NaN and infinity end
// there too, although infinity is not below the base offset.
TEST(DateFromOffset, OffsetBelowTheBaseOffsetGivesTheBaseDate) {
  const CalendarDate base = Date(24, 5, 1990);
  EXPECT_EQ(DateFromOffset(base, 999, 1000), base);
  EXPECT_EQ(DateFromOffset(base, std::numeric_limits<double>::quiet_NaN(), 0), base);
  EXPECT_EQ(DateFromOffset(base, std::numeric_limits<double>::infinity(), 0), base);
}

// Walks day by day from each base date: the n-th following day is what
// DateFromOffset gives for n, and DaysBetween turns it back into n. Bases near
// the top of the 16-bit range walk only up to 31.12.32767.
TEST(DateFromOffset, IsTheInverseOfDaysBetween) {
  const std::vector<CalendarDate> bases = {
      Date(1, 1, 1990),   Date(29, 2, 1992),    Date(31, 12, 1999),  Date(28, 2, 1900),
      Date(29, 2, 1900),  Date(1, 3, 2100),     Date(31, 12, 2100),  Date(1, 1, 0),
      Date(29, 2, 0),     Date(31, 12, -1),     Date(15, 6, -44),    Date(29, 2, -4),
      Date(1, 1, -32768), Date(31, 12, -32768), Date(29, 2, -32768), Date(1, 1, 32400),
      Date(29, 2, 32764), Date(31, 12, 32767),
  };
  const std::int64_t last_day = DayNumber(Date(31, 12, 32767));
  for (const CalendarDate& base : bases) {
    // The cap keeps the walk inside the 16-bit years. From 29.2.32764 only 1401 steps remain, and
    // from 31.12.32767 none, so there just n = 0 is checked.
    const std::int64_t steps = std::min<std::int64_t>(100000, last_day - DayNumber(base));
    CalendarDate walked = base;
    for (std::int64_t n = 0; n <= steps; ++n) {
      const auto offset = static_cast<double>(n);
      const CalendarDate date = DateFromOffset(base, offset, 0);
      ASSERT_EQ(date, walked) << ToString(base) << " + " << n;
      ASSERT_EQ(DaysBetween(base, date), offset) << ToString(base) << " + " << n;
      // The last round must not advance, since the day after 31.12.32767 has no 16-bit year.
      if (n < steps) walked = NextDay(walked);
    }
  }
}

// Long offsets, up to the widest span the 16-bit years allow, checked
// against the closed day count.
TEST(DateFromOffset, LongOffsetsAgreeWithAPlainDayCount) {
  // The fixed seed repeats the same draws on every run with the same standard library, so a
  // failure can be reproduced.
  std::mt19937 rng(2049);
  const std::int64_t first_day = DayNumber(Date(1, 1, -32768));
  const std::int64_t last_day = DayNumber(Date(31, 12, 32767));
  for (int i = 0; i < 300; ++i) {
    const std::int64_t base_day =
        std::uniform_int_distribution<std::int64_t>(first_day, last_day)(rng);
    // The upper bound depends on the drawn base, which keeps base plus n at or before 31.12.32767.
    const std::int64_t n = std::uniform_int_distribution<std::int64_t>(0, last_day - base_day)(rng);
    // The base date of that day number, found from 1.1. of its year.
    CalendarDate base = Date(1, 1, static_cast<int>(base_day / 366 - 32768));
    // Dividing by 366, the longest year, does not overshoot as long as day numbers count from
    // 1.1.-32768, so both loops only need to move forward. The year test comes first so that year
    // 32768 is never built.
    while (base.year < 32767 && DayNumber(Date(1, 1, base.year + 1)) <= base_day) {
      base = Date(1, 1, base.year + 1);
    }
    while (DayNumber(base) < base_day) base = NextDay(base);
    // A start beyond the wanted day would leave both loops idle; this catches it before the base
    // is used.
    ASSERT_EQ(DayNumber(base), base_day);

    const CalendarDate date = DateFromOffset(base, static_cast<double>(n), 0);
    ASSERT_TRUE(IsValidDate(date)) << ToString(base) << " + " << n;
    // DayNumber judges the result separately from DaysBetween, so matching errors in the two
    // tested functions cannot cancel out.
    ASSERT_EQ(DayNumber(date) - base_day, n) << ToString(base) << " + " << n;
    ASSERT_EQ(DaysBetween(base, date), static_cast<double>(n)) << ToString(base) << " + " << n;
  }
}

}  // namespace

// A day the next month lacks is cut to that month's length, and February counts as 28 days even in
// a leap year: 31.1.1996 gives 28.2.1996. December moves into the next year, so December 32767 has
// no result.
TEST(DefaultEndDate, OneMonthLaterOrNothingBeyondTheLastYear) {
  EXPECT_EQ(DefaultEndDate({15, 12, 1995}), (CalendarDate{15, 1, 1996}));
  EXPECT_EQ(DefaultEndDate({31, 1, 1996}), (CalendarDate{28, 2, 1996}));
  EXPECT_EQ(DefaultEndDate({31, 10, -1}), (CalendarDate{30, 11, -1}));
  EXPECT_EQ(DefaultEndDate({31, 12, -1}), (CalendarDate{31, 1, 0}));
  EXPECT_EQ(DefaultEndDate({1, 12, 32767}), std::nullopt);
  EXPECT_EQ(DefaultEndDate({31, 12, 32767}), std::nullopt);
}

}  // namespace vlnoskop
