// Program start and the main menu.
#pragma once

#include "platform/console.h"

namespace vlnoskop {

// Start-up: yellow on blue, then the main menu until the user quits with C.
// Returns the exit status (1 for C). A RuntimeError passes through.
int RunProgram(Console& console);

// The main menu's items: A, B and C on its screen.
enum class MenuItem { kBiorhythm, kPartner, kQuit };

// Draws the menu screen and waits for A, B or C (either case). Returns the
// item chosen, after the echo of its capital letter, the beep and the pause.
MenuItem MainMenu(Console& console);

}  // namespace vlnoskop
