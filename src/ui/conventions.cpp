#include "ui/conventions.h"

#include "platform/kamenicky.h"

namespace vlnoskop {

namespace {

constexpr std::size_t kFileNameChars = 255;

}  // namespace

void Beep(Console& console) { console.Beep(); }

void HideCursor(Console& console) { console.Screen().SetCursorVisible(false); }

void ShowCursor(Console& console) { console.Screen().SetCursorVisible(true); }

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

std::string AskResultsFileName(Console& console) {
  TextScreen& s = console.Screen();
  for (;;) {
    s.GotoXY(1, 13);
    s.Write(Blanks(23));
    s.Write("Napíš meno súboru :  "_kam);
    std::string name = console.ReadLine(kFileNameChars);
    if (!name.empty()) return name;
    s.GotoXY(1, 13);
    s.Write(Blanks(69));
  }
}

}  // namespace vlnoskop
