// Texts the partner section shares between its modes.
#pragma once

#include <string_view>

#include "platform/kamenicky.h"
#include "platform/texts.h"

namespace vlnoskop {

// The question that ends each mode, with its 11 leading blanks (Slovak: shown
// through Tr).
inline constexpr std::string_view kContinueQuestion =
    TextKey("           Chceš ešte pokračovať vo Výpočte Vhodnosti Partnerov (A/N) ?"_kam);
// Its answer line, two rows lower.
inline constexpr std::string_view kContinueAnswerLine =
    "                                    ??? - ";

}  // namespace vlnoskop
