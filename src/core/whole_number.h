// The whole-number conversion of typed lines (the minimum agreement, the
// year of conception).
#pragma once

#include <cstdint>
#include <string_view>

namespace vlnoskop {

// Leading blanks skipped, an optional sign, then decimal digits, or
// hexadecimal digits after "$". The whole text must be such a number, and
// within the 32-bit signed range; anything else gives 0.
std::int32_t ParseWholeNumber(std::string_view text);

}  // namespace vlnoskop
