// The habits every screen shares: a click on every accepted key, the cursor
// shown only while a key is awaited, answers echoed as one capital letter.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/result_texts.h"
#include "core/text_runs.h"
#include "platform/console.h"
#include "platform/results_file.h"

namespace vlnoskop {

// Tone of 1000 Hz for 10 ms.
void Beep(Console& console);
void HideCursor(Console& console);
void ShowCursor(Console& console);

// The prompt "< Ak si si prečítal stlač klávesu. >" at column 2 of row 24,
// a 100 ms pause, one key read and discarded, Beep.
void PressAnyKey(Console& console);

// How a one-letter question treats its answer, for the screens that depart
// from the usual order (echo, beep, hide the cursor, pause).
struct AnswerStyle {
  bool beep_before_echo = false;
  bool hide_before_beep = false;  // the cursor hidden just before the beep
  bool hide_cursor = true;        // the cursor hidden after the beep
  bool pause = true;              // kAnswerPauseMs after all
};

// The caller has written the question and its answer line. Shows the cursor
// and reads keys until one of `letters` (capitals; a key of either case
// answers), or, when `otherwise` is given, takes any other key as that
// letter. Echoes the capital letter at the cursor and beeps, then hides the
// cursor and pauses, each as the style says. Returns the capital letter.
char AskLetter(Console& console, std::string_view letters, AnswerStyle style = {},
               char otherwise = 0);

// A yes/no question on AskLetter: the language's yes letter (Slovak "A") for
// that letter in either case, its no letter ("N") for anything else.
bool AskYesNo(Console& console, AnswerStyle style = {});

// Is the byte the letter, in either case?
constexpr bool IsLetterKey(std::uint8_t k, char upper) {
  return k == static_cast<std::uint8_t>(upper) ||
         k == static_cast<std::uint8_t>(upper + ('a' - 'A'));
}

inline constexpr int kAnswerPauseMs = 300;

// Each line written and ended, at the cursor of the screen or into the file
// opened for writing (one WriteLn per line).
void WriteLines(TextScreen& screen, const std::vector<std::string>& lines);
void WriteLines(ResultsFile& file, const std::vector<std::string>& lines);

// Each group appended to the results file in an opening of its own (opened
// for appending, written, closed), so that each is on disk as it completes.
void WriteGroups(ResultsFile& file, const FileGroups& groups);

}  // namespace vlnoskop
