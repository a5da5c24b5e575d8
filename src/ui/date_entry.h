// Date entry: the small line editor of every date question.
#pragma once

#include "calendar/calendar_date.h"
#include "platform/console.h"

namespace vlnoskop {

// Reads one typed date with the small line editor (every key echoed and
// stored), splits it into numeric groups and converts the first three into
// day, month and year (ParseDateLine). Enter alone gives 0.0.0. On return the
// cursor is hidden and stands in column 1 of the row where the date was
// typed.
CalendarDate ReadDate(Console& console);

}  // namespace vlnoskop
