#include "partner/partner_search.h"

#include <string>
#include <string_view>

#include "calendar/calendar.h"
#include "core/match_walk.h"
#include "core/result_texts.h"
#include "core/whole_number.h"
#include "partner/partner_text.h"
#include "platform/kamenicky.h"
#include "platform/texts.h"
#include "ui/conventions.h"
#include "ui/date_entry.h"

namespace vlnoskop {

namespace {

constexpr int kSoughtSexRow = 15;
constexpr int kKnownBirthRow = 22;
constexpr int kMinimumRow = 8;
constexpr int kStartRow = 13;
constexpr int kEndRow = 18;

// The user is the other sex: "prečítala" when a man is sought.
std::string_view PauseText(Sex sought) {
  return sought == Sex::kWoman
             ? Tr("                       < Ak si prečítal, stlač klávesu >"_kam)
             : Tr("                       < Ak si prečítala, stlač klávesu >"_kam);
}

// Which sex is sought (Slovak Z or M), asked below the mode menu, which stays
// on the screen.
Sex AskSoughtSex(Console& console) {
  TextScreen& s = console.Screen();
  s.GotoXY(1, kSoughtSexRow);
  s.WriteLn(Tr("         Chceš hľadať vhodnú Ženu alebo Muža (Z/M) ?"_kam));
  s.GotoXY(1, kSoughtSexRow + 2);
  s.Write("         ??? - ");
  const char woman = AnswerLetter(Answer::kWoman);
  const std::string letters{woman, AnswerLetter(Answer::kMan)};
  return AskLetter(console, letters, {.hide_cursor = false, .pause = false}) == woman ? Sex::kWoman
                                                                                      : Sex::kMan;
}

// The known person's birth date, asked until it is valid; also kept as the
// section's date of that person, and filed.
void AskKnownBirth(Console& console, PartnerState& section, Search& search) {
  TextScreen& s = console.Screen();
  const bool woman_sought = search.sought == Sex::kWoman;
  HideCursor(console);
  s.GotoXY(1, 20);
  s.WriteLn(woman_sought ? Tr("         Kedy sa narodil muž (dd.mm.rrrr) ?"_kam)
                         : Tr("         Kedy sa narodila žena (dd.mm.rrrr) ?"_kam));
  for (;;) {
    s.GotoXY(1, kKnownBirthRow);
    s.Write("         ??? - ");
    ShowCursor(console);
    const CalendarDate date = ReadDate(console);
    if (IsValidDate(date)) {
      search.known = date;
      (woman_sought ? section.man_birth : section.woman_birth) = date;
      Beep(console);
      break;
    }
    HideCursor(console);
    s.GotoXY(1, kKnownBirthRow);
    s.Write(Blanks(71));
  }
  if (section.use_results_file) {
    ResultsFile& file = section.results_file;
    file.Append();
    WriteLines(file, KnownBirthFileLines(OtherSex(search.sought), search.known));
    file.Close();
  }
}

// Which agreement decides a match (A to D). The letters do not follow the
// order of the printed table.
AgreementKind AskAgreementKind(Console& console) {
  TextScreen& s = console.Screen();
  s.Clear();
  s.GotoXY(1, 6);
  s.Write(Tr("                        Akú zhodu chceš zistiť ?"_kam));
  s.GotoXY(1, 10);
  s.Write(Tr("                        ( A )  V citovom cykle."_kam));
  s.GotoXY(1, 12);
  s.Write(Tr("                        ( B )  V intelektuálnom cykle."_kam));
  s.GotoXY(1, 14);
  s.Write(Tr("                        ( C )  Vo fyzickom cykle."_kam));
  s.GotoXY(1, 16);
  s.Write(Tr("                        ( D )  Faktor úplnej zhody."_kam));
  s.GotoXY(1, 20);
  s.Write("                                ??? - ");
  return *AgreementKindOfLetter(AskLetter(console, "ABCD"));
}

// The minimum agreement in percent. A line that does not convert counts as 0
// and is accepted; only an empty line and numbers outside 0..100 are refused.
int AskMinimum(Console& console) {
  TextScreen& s = console.Screen();
  s.Clear();
  s.GotoXY(1, 6);
  s.Write(Tr("                Akú minimálnu zhodu požaduješ (%) ?"_kam));
  for (;;) {
    s.GotoXY(1, kMinimumRow);
    s.Write("                ??? - ");
    ShowCursor(console);
    const std::string line = console.ReadLine();
    HideCursor(console);
    const std::int32_t value = ParseWholeNumber(line);
    if (!line.empty() && value >= 0 && value <= 100) {
      s.GotoXY(23, kMinimumRow);
      s.Write(std::to_string(value) + " %");
      Beep(console);
      return value;
    }
    // 82 blanks: they run two columns into the next row.
    s.GotoXY(1, kMinimumRow);
    s.Write(Blanks(82));
  }
}

// The start or the end of the range of candidates: a date typed on the given
// row, wiped from column 7 when it is refused. earliest, when given, is the
// first date accepted.
CalendarDate AskRangeDate(Console& console, int row, const CalendarDate* earliest) {
  TextScreen& s = console.Screen();
  for (;;) {
    s.GotoXY(1, row);
    s.Write("                ??? - ");
    ShowCursor(console);
    const CalendarDate date = ReadDate(console);
    s.WriteLn();
    s.WriteLn();
    if (IsValidDate(date) && (earliest == nullptr || !IsLater(*earliest, date))) {
      Beep(console);
      return date;
    }
    HideCursor(console);
    s.GotoXY(7, row);
    s.Write(Blanks(71));
  }
}

void AskRange(Console& console, Search& search) {
  TextScreen& s = console.Screen();
  s.WriteLn();
  s.WriteLn();
  s.WriteLn();
  s.GotoXY(1, kStartRow - 2);
  s.WriteLn(Tr("                Napíš začiatočný dátum hľadania."_kam));
  search.from = AskRangeDate(console, kStartRow, nullptr);
  s.WriteLn();
  s.GotoXY(1, kEndRow - 2);
  s.WriteLn(Tr("                Napíš  konečný  dátum  hľadania."_kam));
  search.to = AskRangeDate(console, kEndRow, &search.from);
}

// One screen per match, and its groups in the file.
void ShowMatch(Console& console, PartnerState& section, Sex sought, const Match& match) {
  TextScreen& s = console.Screen();
  s.Clear();
  WriteLines(s, MatchScreenLines(sought, match.birth, match.agreement));
  if (section.use_results_file) {
    WriteGroups(section.results_file, MatchFileGroups(sought, match.birth, match.agreement));
  }
  s.Write(PauseText(sought));
  s.WriteLn();
  s.WriteLn();
  console.ReadKey();
  Beep(console);
}

void ShowNothingFound(Console& console, Sex sought) {
  TextScreen& s = console.Screen();
  s.Clear();
  HideCursor(console);
  for (int i = 0; i < 7; ++i) s.WriteLn();
  s.WriteLn(Tr("                       Je mi ľúto, ale nič som nenašiel."_kam));
  Beep(console);
  Beep(console);
  Beep(console);
  s.GotoXY(2, 24);
  s.Write(PauseText(sought));
  s.WriteLn();
  s.WriteLn();  // on the last row: the screen scrolls up by one
  console.ReadKey();
  Beep(console);
}

bool AskToContinue(Console& console) {
  TextScreen& s = console.Screen();
  s.Clear();
  for (int i = 0; i < 5; ++i) s.WriteLn();
  s.WriteLn(Tr(kContinueQuestion));
  s.WriteLn();
  s.Write(kContinueAnswerLine);
  return AskYesNo(console);
}

}  // namespace

bool PartnerSearch(Console& console, PartnerState& state) {
  Search search;
  search.sought = AskSoughtSex(console);
  AskKnownBirth(console, state, search);
  search.kind = AskAgreementKind(console);
  search.minimum = AskMinimum(console);
  AskRange(console, search);

  // The walk: nothing is shown between matches.
  bool nothing_found = true;
  console.Screen().Clear();
  ForEachMatch(search, [&](const Match& match) {
    nothing_found = false;
    ShowMatch(console, state, search.sought, match);
  });

  if (nothing_found) ShowNothingFound(console, search.sought);
  return AskToContinue(console);
}

}  // namespace vlnoskop
