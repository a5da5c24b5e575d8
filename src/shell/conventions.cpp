/*
 * Shared key and prompt habits, built on the console's screen, keyboard, delay and beep. AskYesNo
 * leaves its key in last_key, while PressAnyKey drops the one it reads.
 */
#include "shell/conventions.h"

#include "platform/kamenicky.h"

namespace vlnoskop {

namespace {

std::string Run(int count, char c) {
  // A negative count cast to size_t would become a huge length, so it is stopped here.
  return count > 0 ? std::string(static_cast<std::size_t>(count), c) : std::string();
}

}  // namespace

void Beep(Console& console) { console.Beep(); }

void HideCursor(Console& console) { console.Screen().SetCursorVisible(false); }

void ShowCursor(Console& console) { console.Screen().SetCursorVisible(true); }

void PressAnyKey(Console& console) {
  TextScreen& s = console.Screen();
  s.GotoXY(2, 24);
  // The line end moves from row 24 to row 25, so nothing scrolls.
  s.WriteLn("                   < Ak si si prečítal stlač klávesu. >"_kam);
  console.Delay(100);
  console.ReadKey();
  Beep(console);
}

bool AskYesNo(Console& console, YesNoStyle style) {
  ShowCursor(console);
  console.last_key = console.ReadKey();
  const bool yes = IsLetterKey(console.last_key, 'A');
  if (style.beep_before_echo) Beep(console);
  console.Screen().Write(yes ? "A" : "N");
  if (!style.beep_before_echo) Beep(console);
  if (style.hide_cursor) HideCursor(console);
  if (style.pause) console.Delay(kAnswerPauseMs);
  return yes;
}

std::string Blanks(int count) { return Run(count, ' '); }

std::string Stars(int count) { return Run(count, '*'); }

}  // namespace vlnoskop
