// Main menu item B: agreement of partners, partner search, child sex table.
#pragma once

#include "platform/console.h"

namespace vlnoskop {

void PartnerSection(Console& console);

}  // namespace vlnoskop
