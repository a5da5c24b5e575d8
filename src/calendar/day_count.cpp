#include "calendar/day_count.h"

#include <cstdint>

#include "calendar/calendar.h"

namespace vlnoskop {

namespace calendar_detail {

int MonthLength(int month) {
  return month >= 1 && month <= 12 ? kMonthLengths[month] : 0;
}

// The sums are built month by month and year by year, as the calendar is
// defined: whole months, the partial months at both ends, then the leap days.
double DaysBetweenWide(int day_a, int month_a, std::int64_t year_a, int day_b, int month_b,
                       std::int64_t year_b) {
  std::int64_t s = 0;
  if (year_a == year_b && month_a == month_b) {
    s = day_b - day_a;
  } else {
    if (year_a < year_b) {
      for (int m = month_a + 1; m <= 12; ++m) s += MonthLength(m);
      for (int m = 1; m < month_b; ++m) s += MonthLength(m);
      s += 365 * (year_b - year_a - 1);
    } else if (year_a == year_b && month_b - month_a > 1) {
      for (int m = month_a + 1; m < month_b; ++m) s += MonthLength(m);
    }
    s += (MonthLength(month_a) - day_a) + day_b;
  }

  for (std::int64_t y = year_a + 1; y < year_b; ++y) s += IsLeapYear(y);

  // 29 February of A's year lies in the span when A is in January or
  // February and B is beyond February of that year. When A is itself 29
  // February, the partial month above counted 28 - 29 = -1 for it, which
  // this day balances.
  if (IsLeapYear(year_a) && month_a <= 2 && (year_b > year_a || month_b >= 3)) ++s;
  // 29 February of B's (later) year lies in the span when B is past it.
  if (IsLeapYear(year_b) && year_b > year_a && month_b >= 3) ++s;

  return static_cast<double>(s);
}

}  // namespace calendar_detail

double DaysBetween(const CalendarDate& a, const CalendarDate& b) {
  return calendar_detail::DaysBetweenWide(a.day, a.month, a.year, b.day, b.month, b.year);
}

double DaysApart(const CalendarDate& a, const CalendarDate& b) {
  return IsLater(a, b) ? DaysBetween(b, a) : DaysBetween(a, b);
}

// Every step is wrapped to 16 bits as it is taken, the way a 16-bit machine
// computes it; only the difference of two results for one year is meaningful
// (the child sex table), and it is right while the true distance is below
// 32768 days.
std::int16_t DaysUntilYear(const CalendarDate& date, std::int16_t y) {
  using calendar_detail::IsLeapYear;
  using calendar_detail::MonthLength;
  std::int16_t n = (date.month <= 2 && IsLeapYear(date.year)) ? 1 : 0;
  n = Wrap16(n + MonthLength(date.month));
  n = Wrap16(n - date.day);
  n = Wrap16(n + 1);
  for (int m = date.month + 1; m <= 12; ++m) n = Wrap16(n + MonthLength(m));
  for (int year = date.year + 1; year < y; ++year) {
    if (IsLeapYear(year)) n = Wrap16(n + 1);
  }
  std::int16_t whole_years = Wrap16(y - date.year);
  whole_years = Wrap16(whole_years - 1);
  n = Wrap16(n + Wrap16(365 * whole_years));
  return n;
}

}  // namespace vlnoskop
