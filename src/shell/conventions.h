// The habits every screen shares: a click on every accepted key, the cursor
// shown only while a key is awaited, answers echoed as one capital letter.
#pragma once

#include <cstdint>
#include <string>

#include "platform/console.h"

namespace vlnoskop {

// Tone of 1000 Hz for 10 ms.
void Beep(Console& console);
void HideCursor(Console& console);
void ShowCursor(Console& console);

// The prompt "< Ak si si prečítal stlač klávesu. >" at column 2 of row 24,
// a 100 ms pause, one key discarded (LastKey unchanged), Beep.
void PressAnyKey(Console& console);

// How a yes/no question treats its answer, for the screens that depart from
// the usual order (beep before the echo, no hiding of the cursor, no pause).
struct YesNoStyle {
  bool beep_before_echo = false;
  bool hide_cursor = true;
  bool pause = true;
};

// The caller has written the question and its answer line. Shows the cursor,
// reads one key into last_key, echoes "A" for a/A and "N" for anything else,
// beeps, hides the cursor and pauses 300 ms (or as the style says). Yes
// exactly when the key was a or A.
bool AskYesNo(Console& console, YesNoStyle style = {});

// Is the byte the letter, in either case?
constexpr bool IsLetterKey(std::uint8_t k, char upper) {
  return k == static_cast<std::uint8_t>(upper) || k == static_cast<std::uint8_t>(upper + ('a' - 'A'));
}

inline constexpr int kAnswerPauseMs = 300;

// A run of count blanks (or asterisks), from which the screens build their
// indents and wipes; a count below 1 gives an empty run.
std::string Blanks(int count);
std::string Stars(int count);

}  // namespace vlnoskop
