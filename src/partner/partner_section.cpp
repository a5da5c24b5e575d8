#include "partner/partner_section.h"

namespace vlnoskop {

// Not built yet: the menu comes straight back.
void PartnerSection(Console&) {}

}  // namespace vlnoskop
