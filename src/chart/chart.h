// The biorhythm chart: the three cycle curves of 33 days on a graphics page.
#pragma once

#include <cstdint>

#include "calendar/calendar_date.h"
#include "core/finding_days.h"
#include "platform/console.h"
#include "platform/surface.h"

namespace vlnoskop {

// What the chart reads of the biorhythm section's state.
struct ChartDays {
  double chart_start_offset = 0;  // first day, in days after the birth date
  CalendarDate scan_start_date;   // base date for turning offsets into dates
  double scan_start_offset = 0;   // offset of scan_start_date
};

// Draws the page for the kPageDays (33) days from chart_start_offset onto the
// surface.
void DrawChartPage(Surface& page, const ChartDays& days);

// The whole chart: draws the page, shows it until a key, beeps, and clears
// the text screen. Returns the key that ended the page (a special key's scan
// code stays waiting for the next ReadKey).
std::uint8_t DrawChart(Console& console, const ChartDays& days);

}  // namespace vlnoskop
