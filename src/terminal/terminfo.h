// Questions to the terminfo database that need no curses screen.
#pragma once

namespace vlnoskop {

// Does the terminfo database describe this terminal type?
bool IsKnownTerminalType(const char* term);

}  // namespace vlnoskop
