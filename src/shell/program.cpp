/*
 * Draws the main menu on an 80-column text screen and runs the program's outer loop. RunProgram
 * sets the colours once, then MainMenu redraws the whole screen and turns the letter typed into a
 * MenuItem, which picks the section to run. When a section returns, the loop comes back to the
 * menu in whatever colours that section left. Only the quit item ends the loop.
 */
#include "shell/program.h"

#include <string>

#include "biorhythm/biorhythm_section.h"
#include "partner/partner_section.h"
#include "platform/kamenicky.h"
#include "platform/texts.h"
#include "ui/conventions.h"

namespace vlnoskop {

namespace {

// At most 27 columns in every language: it is centred between the runs of
// asterisks.
constexpr std::string_view kCredit = TextKey("Biorytmy pre každého"_kam);

// Asterisks at the odd columns of a run of the given length.
std::string AsteriskRun(int length) {
  std::string out;
  // An odd length both starts and ends with an asterisk: 25 gives 13 of them, 79 gives 40.
  for (int col = 1; col <= length; ++col) out += (col % 2 == 1) ? '*' : ' ';
  return out;
}

std::string TopBorder() {
  // 13 asterisks in columns 1..25, the credit centred in columns 26..54
  // (framed by at least one blank each side), 13 asterisks in columns 55..79.
  constexpr int kMiddle = 29;
  const std::string_view credit = Tr(kCredit);
  // An odd blank left over goes to the right: the 20-byte Slovak credit gets 4 on the left and 5
  // on the right. A credit over 29 bytes would make a count negative, which std::string takes as a
  // huge length and throws.
  const int left = (kMiddle - static_cast<int>(credit.size())) / 2;
  const int right = kMiddle - static_cast<int>(credit.size()) - left;
  return AsteriskRun(25) + std::string(left, ' ') + std::string(credit) + std::string(right, ' ') +
         AsteriskRun(25);
}

std::string BorderLine() {
  return "*" + std::string(77, ' ') + "*";
}

std::string Framed(int left, const std::string& inner, int right) {
  return "*" + std::string(left, ' ') + inner + std::string(right, ' ') + "*";
}

void DrawMenuScreen(TextScreen& s) {
  const std::string border = BorderLine();
  // Each frame must add up to 79 columns with its two border asterisks: here 1 + 15 + 48 + 14 + 1.
  const std::string row5 = Framed(15, std::string(48, '*'), 14);
  const std::string row6 = Framed(12, std::string(54, '*'), 11);
  const std::string row7 = Framed(12, "**" + std::string(50, ' ') + "**", 11);
  s.Clear();
  s.WriteLn(TopBorder());
  for (int row = 2; row <= 4; ++row) s.WriteLn(border);
  s.WriteLn(row5);
  s.WriteLn(row6);
  s.WriteLn(row7);
  s.WriteLn("*           ****      ***       V L N O S K O P       ***       ****          *");
  s.WriteLn(row7);
  s.WriteLn(row6);
  s.WriteLn(row5);
  for (int row = 12; row <= 14; ++row) s.WriteLn(border);
  // The whole row is the catalogue key, borders included, so a translation must keep its width for
  // the right border to stay in line.
  s.WriteLn(TrField(
      "*                          ( A )  -  VLNOSKOP.                                *"_kam));
  s.WriteLn(border);
  s.WriteLn(TrField(
      "*                          ( B )  -  ZISŤOVANIE PARTNEROV.                    *"_kam));
  s.WriteLn(border);
  s.WriteLn(TrField(
      "*                          ( C )  -  KONIEC.                                  *"_kam));
  for (int row = 20; row <= 24; ++row) s.WriteLn(border);
  s.Write(AsteriskRun(79));  // row 25 without a line end: no scroll
  // Overwrites the start of border row 22 and leaves the cursor after the dash, where the answer
  // is awaited.
  s.GotoXY(1, 22);
  s.Write("*                           ???   -  ");
}

}  // namespace

MenuItem MainMenu(Console& console) {
  DrawMenuScreen(console.Screen());
  switch (AskLetter(console, "ABC", {.beep_before_echo = true, .hide_before_beep = true})) {
    case 'A':
      return MenuItem::kBiorhythm;
    case 'B':
      return MenuItem::kPartner;
    // AskLetter is given only A, B and C, so this is C.
    default:
      return MenuItem::kQuit;
  }
}

int RunProgram(Console& console) {
  TextScreen& s = console.Screen();
  s.SetTextColour(kYellow);
  s.SetBackground(kBlue);
  for (;;) {
    switch (MainMenu(console)) {
      case MenuItem::kBiorhythm:
        BiorhythmSection(console);
        // Leaves the switch, not the loop: the menu is drawn again.
        break;
      case MenuItem::kPartner:
        PartnerSection(console);
        break;
      case MenuItem::kQuit:
        s.SetTextColour(kWhite);
        s.SetBackground(kBlack);
        s.Clear();
        ShowCursor(console);
        return 1;
    }
  }
}

}  // namespace vlnoskop
