// A calendar date as the whole program holds it: day and month 8-bit
// unsigned, year 16-bit signed. No range of years is enforced anywhere.
#pragma once

#include <cstdint>

namespace vlnoskop {

struct CalendarDate {
  std::uint8_t day = 0;
  std::uint8_t month = 0;
  std::int16_t year = 0;

  friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

// Lengths of months 1..12 (index 0 unused); February is always 28 here, the
// leap day is added by the calendar routines.
inline constexpr std::uint8_t kMonthLengths[13] = {0,  31, 28, 31, 30, 31, 30,
                                                   31, 31, 30, 31, 30, 31};

// A is later than B: years compared first, then months, then days.
constexpr bool IsLater(const CalendarDate& a, const CalendarDate& b) {
  if (a.year != b.year) return a.year > b.year;
  if (a.month != b.month) return a.month > b.month;
  return a.day > b.day;
}

}  // namespace vlnoskop
