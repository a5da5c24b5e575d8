/*
 * Carries out the shared screen habits on the console: cursor, beep, pause prompt, one-letter
 * questions and batches of lines. The yes/no question is the letter question with one accepted
 * letter and a fallback, so the order of echo, beep, hiding and pause is decided in a single
 * place. Of the file writers, one expects a file already open, while the other opens and closes it
 * around each group.
 */
#include "ui/conventions.h"

#include "platform/kamenicky.h"
#include "platform/texts.h"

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
  s.WriteLn(Tr("                   < Ak si si prečítal stlač klávesu. >"_kam));
  console.Delay(100);
  console.ReadKey();
  Beep(console);
}

namespace {

// The capital of `letters` that the key is, in either case; 0 for none.
char LetterOfKey(std::uint8_t key, std::string_view letters) {
  // The result is the capital from `letters`, not the key: with "AN", the key 'n' gives 'N'.
  for (char letter : letters) {
    if (IsLetterKey(key, letter)) return letter;
  }
  return 0;
}

}  // namespace

char AskLetter(Console& console, std::string_view letters, AnswerStyle style, char otherwise) {
  ShowCursor(console);
  char answer = 0;
  while (answer == 0) {
    answer = LetterOfKey(console.ReadKey(), letters);
    // Without a fallback `otherwise` is 0, so the answer stays 0 and another key is read; with
    // one, the first key always ends the loop.
    if (answer == 0) answer = otherwise;
  }
  // Shared by both orders below, so that exactly one beep sounds, before or after the echo.
  const auto beep = [&console, style] {
    if (style.hide_before_beep) HideCursor(console);
    Beep(console);
  };
  if (style.beep_before_echo) beep();
  console.Screen().Write(std::string(1, answer));
  if (!style.beep_before_echo) beep();
  if (style.hide_cursor) HideCursor(console);
  if (style.pause) console.Delay(kAnswerPauseMs);
  return answer;
}

bool AskYesNo(Console& console, AnswerStyle style) {
  // Passing the no letter as the fallback makes any other key, Enter included, a no that is echoed
  // as that letter.
  const char yes = AnswerLetter(Answer::kYes);
  return AskLetter(console, std::string(1, yes), style, AnswerLetter(Answer::kNo)) == yes;
}

void WriteLines(TextScreen& screen, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) screen.WriteLn(line);
}

void WriteLines(ResultsFile& file, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) file.WriteLn(line);
}

void WriteGroups(ResultsFile& file, const FileGroups& groups) {
  for (const FileGroup& group : groups) {
    // Append and Close stand inside the loop so that a later failure leaves the earlier groups
    // already written and closed; the bytes go out as they are, with no line end added.
    file.Append();
    file.Write(group.bytes);
    file.Close();
  }
}

}  // namespace vlnoskop
