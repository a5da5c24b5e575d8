#include "biorhythm/biorhythm_section.h"

namespace vlnoskop {

// Not built yet: the menu comes straight back.
void BiorhythmSection(Console&) {}

}  // namespace vlnoskop
