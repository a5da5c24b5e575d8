// Helpers shared by the calendar tests: building and printing dates, and a
// plain day count of this calendar written independently of the code under
// test (a closed formula and a one-day step).
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "calendar/calendar_date.h"

namespace vlnoskop {

inline CalendarDate Date(int day, int month, int year) {
  return CalendarDate{static_cast<std::uint8_t>(day), static_cast<std::uint8_t>(month),
                      static_cast<std::int16_t>(year)};
}

inline std::string ToString(const CalendarDate& d) {
  return std::to_string(d.day) + "." + std::to_string(d.month) + "." + std::to_string(d.year);
}

// Lets GoogleTest print dates in failure messages.
inline void PrintTo(const CalendarDate& d, std::ostream* os) {
  *os << ToString(d);
}

namespace test_calendar {

inline constexpr int kMonthDays[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

inline bool Leap(std::int64_t year) {
  return year % 4 == 0;
}

inline int MonthDays(int month, std::int64_t year) {
  return kMonthDays[month] + (month == 2 && Leap(year) ? 1 : 0);
}

// Days from 1.1.-32768 (a leap year) to the date: 365 a year plus one for
// every multiple of 4 in [-32768, year), plus the day of the year minus one.
inline std::int64_t DayNumber(const CalendarDate& d) {
  const std::int64_t years = std::int64_t{d.year} + 32768;
  std::int64_t n = 365 * years + (years + 3) / 4;
  for (int m = 1; m < d.month; ++m) n += MonthDays(m, d.year);
  return n + d.day - 1;
}

inline CalendarDate NextDay(CalendarDate d) {
  if (d.day < MonthDays(d.month, d.year)) {
    ++d.day;
  } else if (d.month < 12) {
    d.day = 1;
    ++d.month;
  } else {
    d.day = 1;
    d.month = 1;
    ++d.year;
  }
  return d;
}

}  // namespace test_calendar
}  // namespace vlnoskop
