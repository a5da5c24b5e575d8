#include <cmath>
#include <cstdint>

#include "calendar/calendar.h"
#include "calendar/day_count.h"

namespace vlnoskop {

namespace {

using calendar_detail::IsLeapYear;

// A year counted beyond the 16-bit range keeps its low 16 bits, as every
// year of a CalendarDate does.
CalendarDate MakeDate(double day, int month, std::int64_t year) {
  return CalendarDate{static_cast<std::uint8_t>(day), static_cast<std::uint8_t>(month),
                      Wrap16(year)};
}

}  // namespace

// Walks from the start of the base year: whole years first, then whole
// months, so that the result is the exact inverse of DaysBetween. The year
// counter k is 64-bit: for a base year of -32768 it starts at -32769, and a
// span across the whole 16-bit range runs about 65,000 times round the year
// loop. An offset below the base offset (no caller asks for one) and a
// non-finite offset give the base date itself.
CalendarDate DateFromOffset(const CalendarDate& base, double offset, double base_offset) {
  const double n = offset - base_offset;
  if (!(n >= 0) || !std::isfinite(n)) return base;

  const std::int64_t y = base.year;
  // The day of the year of the base date (1 for 1 January), plus n.
  double r = calendar_detail::DaysBetweenWide(31, 12, y - 1, base.day, base.month, y) + n;
  std::int64_t k = y - 1;  // the last year known to be complete

  if (r >= (IsLeapYear(k + 1) ? 366 : 365)) {
    do {
      r -= IsLeapYear(k + 1) ? 366 : 365;
      ++k;
    } while (r > 365);
  }
  // r is now the day of year k + 1, where 0 stands for the last day of year k.
  if (r == 0) return MakeDate(31, 12, k);
  const std::int64_t year = k + 1;
  if (r <= 31) return MakeDate(r, 1, year);

  int j = 0;  // the months of year k + 1 taken off so far
  do {
    ++j;
    r -= kMonthLengths[j];
    if (j == 2 && IsLeapYear(year)) r -= 1;
  } while (r > kMonthLengths[j + 1] && j < 11);
  // r = 0 happens only right after February of a leap year: its 60th day.
  if (r == 0) return MakeDate(29, 2, year);
  return MakeDate(r, j + 1, year);
}

std::optional<CalendarDate> DefaultEndDate(const CalendarDate& start) {
  CalendarDate end = start;
  if (start.month >= 12) {
    if (start.year == INT16_MAX) return std::nullopt;
    end.month = 1;
    end.year = static_cast<std::int16_t>(start.year + 1);
  } else {
    end.month = static_cast<std::uint8_t>(start.month + 1);
  }
  if (end.day > kMonthLengths[end.month]) end.day = kMonthLengths[end.month];
  return end;
}

}  // namespace vlnoskop
