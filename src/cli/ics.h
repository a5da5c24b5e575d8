// An iCalendar file (RFC 5545) of found days, written with libical: the
// calendar's head, one all-day event per found day, the calendar's end. The
// events are made and written one at a time, so that the file streams.
#pragma once

#include <string>
#include <string_view>

#include "calendar/calendar_date.h"

namespace vlnoskop::cli {

// BEGIN:VCALENDAR and the calendar's properties.
std::string IcsHead(std::string_view calendar_name);

// One VEVENT: the day as DTSTART;VALUE=DATE, the next day as DTEND, the
// summary (UTF-8), the UID, and the stamp at midnight UTC of the given day.
std::string IcsEvent(const CalendarDate& day, const CalendarDate& next_day, std::string_view uid,
                     std::string_view summary, const CalendarDate& stamp);

// END:VCALENDAR.
std::string IcsTail();

}  // namespace vlnoskop::cli
