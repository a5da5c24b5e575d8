// Mode B of the partner section: every day of a range of birth dates is a
// candidate, and every candidate whose chosen agreement with a known person
// reaches a minimum is shown (and filed).
#pragma once

#include "core/match_filter.h"
#include "partner/partner_state.h"
#include "platform/console.h"

namespace vlnoskop {

// The whole search, from the sex question below the mode menu to the
// continue question. True when the user wants to go on (back to the mode
// menu), false to leave the section.
bool PartnerSearch(Console& console, PartnerState& state);

}  // namespace vlnoskop
