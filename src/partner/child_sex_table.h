// The child sex table's screen: the year of conception asked below the child
// sex question, the table shown and, when a results file is in use, filed.
#pragma once

#include "calendar/calendar_date.h"
#include "core/child_sex.h"
#include "platform/console.h"
#include "platform/results_file.h"

namespace vlnoskop {

// Asks for the year of conception on row 15 of the child sex question's
// screen, shows the table and, when the results file is in use, appends it
// there too; returns after one key.
void ChildSexTable(Console& console, const CalendarDate& woman_birth, const CalendarDate& man_birth,
                   bool use_results_file, ResultsFile& file);

}  // namespace vlnoskop
