// The calendar arithmetic every computation rests on: typed date lines,
// validity, day counts, dates from offsets and zodiac signs. Pure: the date
// question itself is ReadDate (ui/date_entry.h). The calendar has the month
// lengths of kMonthLengths, and every year divisible by 4 (negative years
// too) has 29 February; there is no century rule.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "calendar/calendar_date.h"

namespace vlnoskop {

// A typed date line split into its numeric groups (digits with an optional
// leading minus), the first three converted into day, month and year (low 8,
// 8 and 16 bits); missing groups give 0, so an empty line gives 0.0.0.
CalendarDate ParseDateLine(std::string_view line);

bool IsValidDate(const CalendarDate& date);

// Days from A to B (A not later than B), by the stepwise month/year sums.
// Every result is a whole number and exact in a double.
double DaysBetween(const CalendarDate& a, const CalendarDate& b);

// Days between two dates in either order: how far apart two people's birth
// dates lie, whoever was born first.
double DaysApart(const CalendarDate& a, const CalendarDate& b);

// Days from the date (included) through 31 December of year y - 1, in 16-bit
// signed arithmetic that wraps at every step.
std::int16_t DaysUntilYear(const CalendarDate& date, std::int16_t y);

// The low 16 bits of a value as a signed 16-bit number: how every 16-bit sum,
// difference and year of the program wraps.
constexpr std::int16_t Wrap16(std::int64_t value) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
}

// The date lying (offset - base_offset) days after the base date.
CalendarDate DateFromOffset(const CalendarDate& base, double offset, double base_offset);

// The end date that Enter gives at the end-date question: the start date one
// month later, its day no later than the new month's length (31 January
// gives 28 February, in leap years too). Nothing when the month after
// December 32767 would leave the 16-bit year range: such an end date would
// lie before the start date and the scan would never reach it.
std::optional<CalendarDate> DefaultEndDate(const CalendarDate& start);

// The zodiac sign name (Kamenický) of a day and month, or nothing.
std::optional<std::string_view> ZodiacSign(std::uint8_t day, std::uint8_t month);

// The two layouts of a zodiac sign's line, empty for a day and month that
// have no sign. The tag follows a date on its line: "   Znamenie :  BÝK ".
// The line stands alone, centred by its own indent:
// "                               Znamenie :  BÝK ".
std::string ZodiacTagText(std::uint8_t day, std::uint8_t month);
std::string ZodiacLineText(std::uint8_t day, std::uint8_t month);

}  // namespace vlnoskop
