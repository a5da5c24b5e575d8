// The output side of the biorhythm scan: every finding listed on the screen
// and kept for the page, the chart question at the end of each page with
// findings, the page summary on the screen and in the results file, and the
// end of the listing.
#pragma once

#include <string>
#include <string_view>

#include "biorhythm/biorhythm_state.h"
#include "calendar/calendar_date.h"
#include "core/day_classification.h"
#include "platform/console.h"

namespace vlnoskop {

// The bytes a results file opens with, its one empty line: written with the
// create, so that a disk without room for them refuses the name.
std::string ResultsFileOpening();

// Lists one finding: FoundDayLine on the screen (between empty lines for
// double and triple categories), and the finding kept for the page summary.
void ListFinding(Console& console, BiorhythmState& state, const FoundDay& found);

// At a page break of a page with findings: the chart question, then a fresh
// screen (listing from row 4) and an empty page.
void ClosePage(Console& console, BiorhythmState& state);

// The chart question on row 24, asked again after every viewing of the chart
// until it is declined. The first time it is shown for a page, the page
// summary goes to the results file.
void ChartPrompt(Console& console, BiorhythmState& state);

// The page's findings on the (cleared) screen, from row 4.
void ShowPageSummary(Console& console, const BiorhythmState& state);

// The page's findings appended to the results file, when one is wanted; the
// file is closed and reopened first, so that what is written so far is on
// disk. Then a pause of 200 ms.
void FilePageSummary(Console& console, BiorhythmState& state);

// After the last day: the last page closed with the chart question, or the
// message that nothing (more) was found; then the results file completed with
// three empty lines and closed.
void FinishScan(Console& console, BiorhythmState& state);

}  // namespace vlnoskop
