// Inside the calendar: the day count on years held wider than 16 bits, so
// that DateFromOffset can count from 31 December of the year before a base
// year of -32768.
#pragma once

#include <cstdint>

namespace vlnoskop::calendar_detail {

// Every year divisible by 4 is a leap year, negative years too (C++'s
// remainder keeps the sign, so -4 % 4 == 0 and -2 % 4 == -2); there is no
// century rule.
constexpr bool IsLeapYear(std::int64_t year) {
  return year % 4 == 0;
}

// The length of a month 1..12 without the leap day; 0 for a month outside the
// calendar, so that a date that breaks the contract reads nothing out of
// bounds.
int MonthLength(int month);

// DaysBetween on (day, month, year) with years of any width.
double DaysBetweenWide(int day_a, int month_a, std::int64_t year_a, int day_b, int month_b,
                       std::int64_t year_b);

}  // namespace vlnoskop::calendar_detail
