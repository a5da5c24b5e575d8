// Runs of one character, from which the screens and the results files build
// their indents, wipes and star rules.
#pragma once

#include <string>

namespace vlnoskop {

// A run of count blanks (or asterisks); a count below 1 gives an empty run.
std::string Blanks(int count);
std::string Stars(int count);

}  // namespace vlnoskop
