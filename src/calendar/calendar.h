// Date entry and the calendar arithmetic every computation rests on. The
// calendar has the month lengths of kMonthLengths, and every year divisible
// by 4 (negative years too) has 29 February; there is no century rule.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "calendar/calendar_date.h"
#include "platform/console.h"
#include "platform/results_file.h"

namespace vlnoskop {

// Reads one typed date with the small line editor (every key echoed and
// stored), splits it into numeric groups and converts the first three into
// day, month and year. Enter alone gives 0.0.0. On return the cursor is hidden
// and stands in column 1 of the row where the date was typed.
CalendarDate ReadDate(Console& console);

// The splitting and conversion of ReadDate on its own, for a finished line.
CalendarDate ParseDateLine(std::string_view line);

bool IsValidDate(const CalendarDate& date);

// Days from A to B (A not later than B), by the stepwise month/year sums.
// Every result is a whole number and exact in a double.
double DaysBetween(const CalendarDate& a, const CalendarDate& b);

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

// The zodiac sign name (Kamenický) of a day and month, or nothing.
std::optional<std::string_view> ZodiacSign(std::uint8_t day, std::uint8_t month);

// The two layouts of a zodiac sign's line, empty for a day and month that
// have no sign. The tag follows a date on its line: "   Znamenie :  BÝK ".
// The line stands alone, centred by its own indent:
// "                               Znamenie :  BÝK ".
std::string ZodiacTagText(std::uint8_t day, std::uint8_t month);
std::string ZodiacLineText(std::uint8_t day, std::uint8_t month);

// "   Znamenie :  BÝK " at the cursor, no line end.
void WriteZodiacTag(Console& console, std::uint8_t day, std::uint8_t month);
// Opens the file for appending, writes the tag without a line end, closes it.
void WriteZodiacTag(ResultsFile& file, std::uint8_t day, std::uint8_t month);
// A line end, then the centred "Znamenie :" line and a line end.
void WriteZodiacLine(Console& console, std::uint8_t day, std::uint8_t month);
// The same appended to the file (opened for appending and closed again).
void WriteZodiacLine(ResultsFile& file, std::uint8_t day, std::uint8_t month);

// The whole-number conversion of typed lines: leading blanks skipped, an
// optional sign, then decimal digits, or hexadecimal digits after "$". The
// whole text must be such a number, and within the 32-bit signed range;
// anything else gives 0.
std::int32_t ParseWholeNumber(std::string_view text);

}  // namespace vlnoskop
