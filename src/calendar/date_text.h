// The two ways a date is written on the screen and in the results file.
#pragma once

#include <string>

#include "calendar/calendar_date.h"

namespace vlnoskop {

// Day, month and year without leading blanks or zeros ("5.3.1995").
std::string PlainDateText(const CalendarDate& date);

// Day and month right-aligned in two characters, the year with as many
// digits as it has (" 5. 3.1995", "12.11.1995").
std::string PaddedDateText(const CalendarDate& date);

}  // namespace vlnoskop
