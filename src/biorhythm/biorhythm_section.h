// Main menu item A: biorhythms of one person. The section asks for the birth
// date and a range of days, which of the 21 day categories to look for and
// whether to keep the findings in a results file, then lists the findings of
// the range in pages of 33 days, each page ending with the offer of the chart.
#pragma once

#include "platform/console.h"

namespace vlnoskop {

// Runs the section once, from its title screen to the end of the listing,
// and returns with the cursor on. A failed operation on the results file
// raises RuntimeError (the program's end with the runtime error report).
void BiorhythmSection(Console& console);

}  // namespace vlnoskop
