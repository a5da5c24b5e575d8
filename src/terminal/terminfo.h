// Questions to the terminfo database.
#pragma once

#include <string>
#include <string_view>

namespace vlnoskop {

// What the database says of a terminal type, as far as the program needs it
// to paint a full screen.
struct TerminalType {
  bool known = false;         // the database describes it
  bool moves_cursor = false;  // it can put the cursor on any cell (cup)
  bool clears = false;        // it can clear the screen (clear)
};

// Looks the type up (no curses screen needed).
TerminalType LookUpTerminalType(const char* term);

// Why the program cannot run on a terminal of that type, as a sentence for
// the user without a line end; empty when it can.
std::string UnusableTerminalReason(std::string_view term, const TerminalType& type);

// A string capability of the terminal curses has set up, without its
// padding ("$<5>"), or "" when the terminal lacks it.
std::string Capability(const char* name);

}  // namespace vlnoskop
