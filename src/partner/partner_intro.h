// Five pages of introduction to the partner section, each ended by a key.
#pragma once

#include "platform/console.h"

namespace vlnoskop {

void PartnerIntro(Console& console);

}  // namespace vlnoskop
