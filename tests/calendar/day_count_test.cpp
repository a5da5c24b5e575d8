#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "calendar/calendar.h"
#include "calendar_test_support.h"

namespace vlnoskop {
namespace {

using test_calendar::DayNumber;
using test_calendar::MonthDays;

struct SpanCase {
  CalendarDate a;
  CalendarDate b;
  double days;
};

TEST(DaysBetween, EdgeCases) {
  const std::vector<SpanCase> cases = {
      {Date(24, 5, 1990), Date(24, 5, 1990), 0},
      {Date(31, 12, 1989), Date(1, 1, 1990), 1},
      {Date(1, 1, 1990), Date(1, 1, 1991), 365},
      {Date(1, 1, 1992), Date(1, 1, 1993), 366},
      {Date(6, 1, 1988), Date(6, 1, 1989), 366},
      {Date(1, 1, 1992), Date(29, 2, 1992), 59},
      {Date(1, 1, 1992), Date(1, 3, 1992), 60},
      {Date(28, 2, 1992), Date(29, 2, 1992), 1},
      {Date(29, 2, 1992), Date(1, 3, 1992), 1},
      {Date(29, 2, 1992), Date(28, 2, 1993), 365},
      {Date(29, 2, 1992), Date(29, 2, 1992), 0},
      {Date(29, 2, 1992), Date(29, 2, 1996), 1461},
      {Date(1, 1, 1992), Date(1, 3, 1996), 1521},  // both leap days
      {Date(1, 6, 1990), Date(1, 6, 2049), 21550},
      {Date(1, 6, 1950), Date(1, 6, 2050), 36525},
      {Date(1, 1, 1900), Date(1, 1, 1901), 366},  // no century rule
      {Date(1, 1, 2100), Date(1, 3, 2100), 60},
      {Date(1, 2, 1990), Date(1, 3, 1990), 28},  // adjacent months
      {Date(31, 1, 1990), Date(1, 3, 1990), 29},
      {Date(15, 3, 1990), Date(10, 6, 1990), 87},
      {Date(31, 12, -1), Date(1, 1, 0), 1},
      {Date(1, 1, -4), Date(1, 1, -3), 366},  // -4 is a leap year
      {Date(1, 1, -2), Date(1, 1, -1), 365},  // -2 is not
      {Date(1, 3, -5), Date(1, 3, -4), 366},
      {Date(1, 3, -4), Date(1, 3, -3), 365},
      {Date(1, 2, -4), Date(1, 2, -3), 366},
      {Date(1, 1, -32768), Date(1, 1, -32767), 366},
      {Date(1, 1, 32767), Date(31, 12, 32767), 364},
      {Date(1, 1, -32768), Date(31, 12, 32767), 23937023},
  };
  for (const SpanCase& c : cases) {
    EXPECT_EQ(DaysBetween(c.a, c.b), c.days) << ToString(c.a) << " to " << ToString(c.b);
  }
}

CalendarDate RandomDate(std::mt19937& rng, int min_year, int max_year) {
  const int year = std::uniform_int_distribution<int>(min_year, max_year)(rng);
  const int month = std::uniform_int_distribution<int>(1, 12)(rng);
  const int day = std::uniform_int_distribution<int>(1, MonthDays(month, year))(rng);
  return Date(day, month, year);
}

// DaysBetween against the closed day count of this calendar, over pairs from
// the whole 16-bit year range and pairs close together (same year, same or
// neighbouring months), where the stepwise sums take their other branches.
TEST(DaysBetween, AgreesWithAPlainDayCount) {
  std::mt19937 rng(1990);
  for (int i = 0; i < 12000; ++i) {
    CalendarDate a = RandomDate(rng, -32768, 32767);
    CalendarDate b = i % 4 == 0 ? RandomDate(rng, -32768, 32767)
                                : RandomDate(rng, a.year, std::min(32767, a.year + 1));
    if (IsLater(a, b)) std::swap(a, b);
    ASSERT_EQ(DaysBetween(a, b), static_cast<double>(DayNumber(b) - DayNumber(a)))
        << ToString(a) << " to " << ToString(b);
  }
  // Every pair of days within two neighbouring years around leap years of
  // each kind: a positive one, year 0 and a negative one.
  for (const int first_year : {1991, -1, -5, 1899}) {
    std::vector<CalendarDate> days;
    for (CalendarDate d = Date(1, 1, first_year); d.year <= first_year + 2;
         d = test_calendar::NextDay(d)) {
      days.push_back(d);
    }
    for (std::size_t i = 0; i < days.size(); i += 3) {
      for (std::size_t j = i; j < days.size(); ++j) {
        ASSERT_EQ(DaysBetween(days[i], days[j]), static_cast<double>(j - i))
            << ToString(days[i]) << " to " << ToString(days[j]);
      }
    }
  }
}

// Whoever was born first, the distance is the same and never negative.
TEST(DaysApart, EitherOrderGivesTheSameDistance) {
  const struct {
    CalendarDate a, b;
    double days;
  } cases[] = {
      {{1, 3, 1995}, {1, 3, 1995}, 0},
      {{1, 3, 1995}, {5, 4, 1995}, 35},
      {{31, 12, -1}, {1, 1, 0}, 1},
      {{1, 1, -32768}, {31, 12, 32767}, DaysBetween({1, 1, -32768}, {31, 12, 32767})},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DaysApart(c.a, c.b), c.days) << ToString(c.a) << " " << ToString(c.b);
    EXPECT_EQ(DaysApart(c.b, c.a), c.days) << ToString(c.b) << " " << ToString(c.a);
  }
}

TEST(DaysUntilYear, EdgeCases) {
  struct Case {
    CalendarDate date;
    int year;
    int expected;
  };
  const std::vector<Case> cases = {
      {Date(1, 1, 1990), 1991, 365},
      {Date(1, 3, 1992), 1993, 306},
      {Date(29, 2, 1992), 1993, 307},
      {Date(28, 2, 1992), 1993, 308},
      {Date(31, 12, 1989), 1990, 1},
      {Date(31, 12, 1989), 1991, 366},
      {Date(1, 1, 1992), 1996, 1461},
      {Date(1, 1, 1900), 1990, 32873 - 65536},  // 90 years wrap past 32767
      {Date(1, 1, 1900), 2000, 36525 - 65536},
      // For a year not later than the date's the same formula runs on.
      {Date(1, 1, 1990), 1990, 0},
      {Date(1, 3, 1992), 1990, -789},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DaysUntilYear(c.date, static_cast<std::int16_t>(c.year)), c.expected)
        << ToString(c.date) << " until " << c.year;
  }
}

// For a year later than the date's, DaysUntilYear is DaysBetween(date, 1.1.Y)
// in 16 bits; the difference of two values for one year, wrapped again, is the
// day distance of the two dates while it is below 32768, however far away Y is.
TEST(DaysUntilYear, IsTheWrappedDayCountAndItsDifferencesAreDistances) {
  std::mt19937 rng(1992);
  for (int i = 0; i < 5000; ++i) {
    const CalendarDate date = RandomDate(rng, -32000, 32000);
    const int y = std::uniform_int_distribution<int>(date.year + 1, date.year + 700)(rng);
    const auto expected = Wrap16(static_cast<int>(DayNumber(Date(1, 1, y)) - DayNumber(date)));
    ASSERT_EQ(DaysUntilYear(date, static_cast<std::int16_t>(y)), expected)
        << ToString(date) << " until " << y;
  }
  for (int i = 0; i < 5000; ++i) {
    const CalendarDate a = RandomDate(rng, 1800, 2000);
    const CalendarDate b = RandomDate(rng, a.year, a.year + 80);
    const std::int64_t distance = DayNumber(b) - DayNumber(a);
    if (distance < 0 || distance >= 32768) continue;
    const auto y = static_cast<std::int16_t>(b.year + 1 + i % 150);
    EXPECT_EQ(Wrap16(DaysUntilYear(a, y) - DaysUntilYear(b, y)), distance)
        << ToString(a) << " and " << ToString(b) << " until " << y;
  }
}

TEST(Wrap16, KeepsTheLow16BitsAsASignedValue) {
  EXPECT_EQ(Wrap16(32767), 32767);
  EXPECT_EQ(Wrap16(32768), -32768);
  EXPECT_EQ(Wrap16(65536 + 5), 5);
  EXPECT_EQ(Wrap16(-32769), 32767);
  EXPECT_EQ(Wrap16(-1), -1);
}

}  // namespace
}  // namespace vlnoskop
