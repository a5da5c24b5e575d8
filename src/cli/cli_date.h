// Dates on the command line: as the program writes them ("1.3.1995",
// " 1. 3.1995") and as ISO dates ("1995-03-01"), over the whole 16-bit year
// range of the program's calendar (every year divisible by 4 is a leap year,
// negative years too).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "calendar/calendar_date.h"

namespace vlnoskop::cli {

struct ParsedDate {
  std::optional<CalendarDate> date;
  std::string error;  // why the text is not a date, when date is empty
};

// "D.M.Y" with blanks allowed around the numbers, or ISO "YYYY-MM-DD" with an
// optional sign ("-0042-03-01", "+12345-01-01"). The date must exist in the
// program's calendar.
ParsedDate ParseDateArgument(std::string_view text);

// The ISO form: four digits for the years 0 to 9999, a minus sign and at
// least four digits before them, a plus sign beyond them (ISO 8601's
// expanded years): "1995-03-01", "-0042-03-01", "+12345-01-01".
std::string IsoDate(const CalendarDate& date);

}  // namespace vlnoskop::cli
