// The two ways the partner section writes a date.
#pragma once

#include <string>
#include <string_view>

#include "calendar/calendar_date.h"
#include "platform/kamenicky.h"

namespace vlnoskop {

// The couple's dates: day and month each preceded by a blank when below 10,
// the year with as many digits as it has (" 5. 3.1970").
std::string PaddedDateText(const CalendarDate& date);

// The search's dates: day, month and year without leading blanks or zeros
// ("5.3.1970").
std::string PlainDateText(const CalendarDate& date);

// The question that ends each mode, with its 11 leading blanks.
inline constexpr std::string_view kContinueQuestion =
    "           Chceš ešte pokračovať vo Výpočte Vhodnosti Partnerov (A/N) ?"_kam;
// Its answer line, two rows lower.
inline constexpr std::string_view kContinueAnswerLine =
    "                                    ??? - ";

}  // namespace vlnoskop
