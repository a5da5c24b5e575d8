// The four explanatory pages offered at the start of the biorhythm section:
// general information and one page for each cycle, two screens each.
#pragma once

#include "platform/console.h"

namespace vlnoskop {

// The menu of the pages; a page is shown for A to D and the menu comes back,
// E returns (with the cursor off). Other keys are ignored without a sound.
void InformationMenu(Console& console);

// The pages themselves, each two screens closed by PressAnyKey.
void ShowGeneralInformation(Console& console);
void ShowPhysicalCycleInformation(Console& console);
void ShowEmotionalCycleInformation(Console& console);
void ShowIntellectualCycleInformation(Console& console);

}  // namespace vlnoskop
