// Main menu item A: biorhythms of one person.
#pragma once

#include "platform/console.h"

namespace vlnoskop {

void BiorhythmSection(Console& console);

}  // namespace vlnoskop
