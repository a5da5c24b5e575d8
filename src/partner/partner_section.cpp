#include "partner/partner_section.h"

#include <string>
#include <string_view>

#include "calendar/calendar.h"
#include "core/result_texts.h"
#include "partner/child_sex_table.h"
#include "partner/partner_intro.h"
#include "partner/partner_search.h"
#include "partner/partner_state.h"
#include "partner/partner_text.h"
#include "platform/kamenicky.h"
#include "platform/texts.h"
#include "ui/conventions.h"
#include "ui/date_entry.h"
#include "ui/results_file_name.h"

namespace vlnoskop {

namespace {

// Its question departs from the usual yes/no order: the cursor goes before
// the beep.
void TitleScreen(Console& console) {
  TextScreen& s = console.Screen();
  s.Clear();
  s.WriteLn();
  s.WriteLn();
  const std::string wide = Blanks(19) + Stars(41);
  const std::string wider = Blanks(18) + Stars(43);
  const std::string frame = Blanks(17) + Stars(7) + Blanks(31) + Stars(7);
  const std::string a_frame = Blanks(29) + Stars(9) + Blanks(3) + Stars(9);
  const std::string child_frame = Blanks(17) + Stars(9) + Blanks(27) + Stars(9);
  s.WriteLn(wide);   // 3
  s.WriteLn(wider);  // 4
  s.WriteLn(frame);  // 5
  s.WriteLn(Blanks(16) +
            std::string(TrField("*******  VÝPOČET  VHODNOSTI  PARTNEROV  *******"_kam)));
  s.WriteLn(frame);    // 7
  s.WriteLn(wider);    // 8
  s.WriteLn(wide);     // 9
  s.WriteLn(a_frame);  // 10
  // The word between the two sections' names is a word of the language
  // ("a" in Slovak and Czech, "AND" in English) in the same frame.
  s.WriteLn(Blanks(30) + std::string(TrField("*******  A  *******"_kam)));
  s.WriteLn(a_frame);      // 12
  s.WriteLn(wide);         // 13
  s.WriteLn(wider);        // 14
  s.WriteLn(child_frame);  // 15
  s.WriteLn(Blanks(16) +
            std::string(TrField("*********   VÝPOČET  POHLAVIA  DETÍ   *********"_kam)));
  s.WriteLn(child_frame);  // 17
  s.WriteLn(wider);        // 18
  s.WriteLn(wide);         // 19
  s.GotoXY(1, 22);
  s.Write(Blanks(21) + std::string(Tr("Chceš si prečítať úvodný text (A/N) ?"_kam)));
  s.GotoXY(1, 24);
  s.Write(Blanks(34) + "??? - ");

  if (AskYesNo(console, {.hide_before_beep = true})) PartnerIntro(console);
}

// An existing file of the typed name is emptied at once (the name is asked
// until a file of it can be made).
void AskForResultsFile(Console& console, PartnerState& state) {
  TextScreen& s = console.Screen();
  s.Clear();
  s.GotoXY(2, 9);
  s.WriteLn(Blanks(13) + std::string(Tr("Chceš si zistené údaje zaznačiť na disk (A/N) ? "_kam)));
  s.GotoXY(1, 11);
  s.Write(Blanks(32) + "??? - ");
  if (!AskYesNo(console, {.hide_cursor = false, .pause = false})) {
    HideCursor(console);
    console.Delay(kAnswerPauseMs);
    return;
  }
  state.use_results_file = true;
  state.results_file_name = AskResultsFileName(console, state.results_file);
  Beep(console);
}

enum class PartnerMode { kCouple, kSearch };

PartnerMode PartnerModeMenu(Console& console) {
  TextScreen& s = console.Screen();
  s.Clear();
  s.GotoXY(1, 4);
  s.Write(Blanks(9) + std::string(Tr("Chceš tento program použiť na :"_kam)));
  s.GotoXY(1, 7);
  s.Write(Blanks(9) + std::string(Tr("( A )  Jednorázové zistenie vhodnosti partnera."_kam)));
  s.GotoXY(1, 9);
  s.Write(Blanks(9) +
          std::string(Tr("( B )  Hľadanie vhodného partnera ( jeho/jej dátumu narodenia )."_kam)));
  s.GotoXY(1, 12);
  s.Write(Blanks(10) + "???  -  ");
  // Only the couple's check pauses: the search asks on below the menu.
  if (AskLetter(console, "AB", {.hide_cursor = false, .pause = false}) == 'B') {
    return PartnerMode::kSearch;
  }
  HideCursor(console);
  console.Delay(kAnswerPauseMs);
  return PartnerMode::kCouple;
}

// One birth date of the couple, typed on the given row; a date that is not
// valid is wiped with the given number of blanks and asked for again.
CalendarDate AskCoupleDate(Console& console, int row, int wipe_blanks) {
  TextScreen& s = console.Screen();
  for (;;) {
    s.GotoXY(1, row);
    s.Write(Blanks(28) + "??? - ");
    ShowCursor(console);
    const CalendarDate date = ReadDate(console);
    if (IsValidDate(date)) {
      Beep(console);
      HideCursor(console);
      return date;
    }
    HideCursor(console);
    s.GotoXY(1, row);
    s.Write(Blanks(wipe_blanks));
  }
}

// Mode A: the woman's birth date is asked first.
void PairCheck(Console& console, PartnerState& state) {
  TextScreen& s = console.Screen();
  s.Clear();
  s.GotoXY(1, 7);
  s.Write(Blanks(19) + std::string(Tr("Kedy sa narodila žena (dd.mm.rrrr) ?"_kam)));
  state.woman_birth = AskCoupleDate(console, 9, 72);
  s.GotoXY(1, 13);
  s.Write(Blanks(19) + std::string(Tr("Kedy sa narodil muž (dd.mm.rrrr) ?"_kam)));
  state.man_birth = AskCoupleDate(console, 15, 71);
}

// The man's line comes first although the woman's date was asked first.
void ShowCoupleResults(Console& console, PartnerState& state) {
  const CalendarDate& woman = state.woman_birth;
  const CalendarDate& man = state.man_birth;
  state.couple = ComputeAgreement(DaysApart(woman, man));

  TextScreen& s = console.Screen();
  s.Clear();
  s.GotoXY(1, 4);
  WriteLines(s, CoupleScreenLines(woman, man, state.couple));
  s.GotoXY(1, 23);
  s.WriteLn(Blanks(22) + std::string(Tr("< Ak si prečítal/a, stlač klávesu >"_kam)));
  console.ReadKey();
  Beep(console);
  if (state.use_results_file) {
    WriteGroups(state.results_file, CoupleFileGroups(woman, man, state.couple));
  }
}

// Asked again after every table until it is declined; the beep comes before
// the echo and the cursor stays shown for the continue question below it.
void ChildSexQuestions(Console& console, PartnerState& state) {
  TextScreen& s = console.Screen();
  for (;;) {
    s.Clear();
    s.GotoXY(1, 8);
    s.Write(Blanks(13) +
            std::string(Tr("Chceš vedieť, aké pohlavie bude mať Vaše dieťa (A/N) ?"_kam)));
    s.GotoXY(1, 10);
    s.Write(Blanks(36) + "??? - ");
    if (!AskYesNo(console, {.beep_before_echo = true, .hide_cursor = false, .pause = false})) {
      return;
    }
    HideCursor(console);
    console.Delay(kAnswerPauseMs);
    ChildSexTable(console, state.woman_birth, state.man_birth, state.use_results_file,
                  state.results_file);
  }
}

// On the child sex question's screen, below it.
bool AskToContinueAfterPair(Console& console) {
  TextScreen& s = console.Screen();
  s.GotoXY(1, 14);
  s.Write(Tr(kContinueQuestion));
  s.GotoXY(1, 16);
  s.Write(kContinueAnswerLine);
  return AskYesNo(console);
}

}  // namespace

void PartnerSection(Console& console) {
  PartnerState state;
  TitleScreen(console);
  AskForResultsFile(console, state);
  for (;;) {
    bool again = false;
    if (PartnerModeMenu(console) == PartnerMode::kCouple) {
      PairCheck(console, state);
      ShowCoupleResults(console, state);
      ChildSexQuestions(console, state);
      again = AskToContinueAfterPair(console);
    } else {
      again = PartnerSearch(console, state);
    }
    if (!again) return;
  }
}

}  // namespace vlnoskop
