// Program start and the main menu.
#pragma once

#include "platform/console.h"

namespace vlnoskop {

// Start-up: yellow on blue, then the main menu until the user quits with C.
// Returns the exit status (1 for C). A RuntimeError passes through.
int RunProgram(Console& console);

// Draws the menu screen and waits for A, B or C (either case). Returns the
// capital letter chosen, after its echo, beep and pause.
char MainMenu(Console& console);

}  // namespace vlnoskop
