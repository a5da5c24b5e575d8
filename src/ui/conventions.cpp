#include "ui/conventions.h"

#include "platform/kamenicky.h"

namespace vlnoskop {

void Beep(Console& console) {
  console.Beep();
}

void HideCursor(Console& console) {
  console.Screen().SetCursorVisible(false);
}

void ShowCursor(Console& console) {
  console.Screen().SetCursorVisible(true);
}

void PressAnyKey(Console& console) {
  TextScreen& s = console.Screen();
  s.GotoXY(2, 24);
  s.WriteLn("                   < Ak si si prečítal stlač klávesu. >"_kam);
  console.Delay(100);
  console.ReadKey();
  Beep(console);
}

bool AskYesNo(Console& console, YesNoStyle style) {
  ShowCursor(console);
  const std::uint8_t pressed = console.ReadKey();
  const bool yes = IsLetterKey(pressed, 'A');
  if (style.beep_before_echo) Beep(console);
  console.Screen().Write(yes ? "A" : "N");
  if (!style.beep_before_echo) Beep(console);
  if (style.hide_cursor) HideCursor(console);
  if (style.pause) console.Delay(kAnswerPauseMs);
  return yes;
}

void WriteLines(TextScreen& screen, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) screen.WriteLn(line);
}

void WriteLines(ResultsFile& file, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) file.WriteLn(line);
}

void WriteGroups(ResultsFile& file, const FileGroups& groups) {
  for (const FileGroup& group : groups) {
    file.Append();
    file.Write(group.bytes);
    file.Close();
  }
}

}  // namespace vlnoskop
