// An iCalendar file (RFC 5545) of found days, written with libical: the
// calendar's head, one all-day event per found day, the calendar's end. The
// events are made and written one at a time, so that the file streams. The
// file is for import: it carries no METHOD (an iTIP message's property).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "calendar/calendar_date.h"
#include "core/day_classification.h"

namespace vlnoskop::cli {

// Whose days a calendar holds, and what holds for all its events.
struct IcsPerson {
  std::string who;     // the name given, or the birth date as text
  bool named = false;  // who is a name
  CalendarDate birth;
  CalendarDate stamp;                 // DTSTAMP, at midnight UTC of this day
  std::optional<int> remind_minutes;  // a VALARM at this time of the day
};

// BEGIN:VCALENDAR and the calendar's properties.
std::string IcsHead(std::string_view calendar_name);

// The title of a found day's event: whose day, then the day's sentence with
// a capital ("Jana: Kritický deň vo fyzickom cykle", or "Nar. 1.3.1995: ...").
std::string IcsSummary(const IcsPerson& person, DayCategory category);

// One VEVENT: the day as DTSTART;VALUE=DATE, the next day as DTEND, the
// summary, the category's kind as CATEGORIES, a UID made of the birth date
// (and the name), the day and the category, and the reminder if asked for.
std::string IcsEvent(const IcsPerson& person, const CalendarDate& day, DayCategory category);

// END:VCALENDAR.
std::string IcsTail();

}  // namespace vlnoskop::cli
