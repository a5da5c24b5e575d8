// Main menu item B: agreement of partners, partner search, child sex table.
#pragma once

#include "platform/console.h"

namespace vlnoskop {

// The whole section: title and introduction, the optional results file, then
// the mode menu until the user declines to go on. A failed results-file
// operation leaves it as a RuntimeError (the program ends with its report).
void PartnerSection(Console& console);

}  // namespace vlnoskop
