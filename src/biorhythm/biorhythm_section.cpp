#include "biorhythm/biorhythm_section.h"

#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "biorhythm/biorhythm_state.h"
#include "biorhythm/found_day_listing.h"
#include "biorhythm/information_pages.h"
#include "calendar/calendar.h"
#include "calendar/date_text.h"
#include "core/day_classification.h"
#include "core/found_day_walk.h"
#include "platform/kamenicky.h"
#include "platform/texts.h"
#include "ui/conventions.h"
#include "ui/date_entry.h"
#include "ui/results_file_name.h"

namespace vlnoskop {

namespace {

void LineBreaks(TextScreen& s, int count) {
  for (int i = 0; i < count; ++i) s.WriteLn();
}

void WriteIndented(TextScreen& s, int leading_blanks, std::string_view kam) {
  s.Write(Blanks(leading_blanks));
  s.Write(kam);
}

void WriteLnIndented(TextScreen& s, int leading_blanks, std::string_view kam) {
  WriteIndented(s, leading_blanks, kam);
  s.WriteLn();
}

// The answer line of a date question, from column 1 of its row: the typed
// date begins in column 14.
void WriteDatePrompt(TextScreen& s, int row) {
  s.GotoXY(1, row);
  WriteIndented(s, 7, "??? - ");
}

bool IsEmptyEntry(const CalendarDate& date) {
  return date.day == 0 && date.month == 0 && date.year == 0;
}

// The categories in the order the selection screens ask for them: by kind,
// the single ones on the first screen, the double and the triple ones on the
// next two.
constexpr DayCategory kSingleQuestions[] = {
    DayCategory::kCriticalP, DayCategory::kCriticalE, DayCategory::kCriticalI,
    DayCategory::kPositiveP, DayCategory::kPositiveE, DayCategory::kPositiveI,
    DayCategory::kNegativeP, DayCategory::kNegativeE, DayCategory::kNegativeI,
};
constexpr DayCategory kDoubleQuestions[] = {
    DayCategory::kCriticalPE, DayCategory::kCriticalEI, DayCategory::kCriticalPI,
    DayCategory::kPositivePE, DayCategory::kPositiveEI, DayCategory::kPositivePI,
    DayCategory::kNegativePE, DayCategory::kNegativeEI, DayCategory::kNegativePI,
};
constexpr DayCategory kTripleQuestions[] = {
    DayCategory::kCriticalPEI,
    DayCategory::kPositivePEI,
    DayCategory::kNegativePEI,
};

// The file questions leave the cursor on: the file name may follow at once.
constexpr AnswerStyle kFileQuestionStyle{
    .beep_before_echo = false, .hide_cursor = false, .pause = true};

// The selection questions click first, then echo the answer and end its line;
// the cursor stays on and there is no pause between the questions.
constexpr AnswerStyle kSelectionStyle{
    .beep_before_echo = true, .hide_cursor = false, .pause = false};

// A run starts with no page entries, no results file and nothing found.
void StartRun(BiorhythmState& state) {
  state.page.clear();
  state.results_file_name.clear();
  state.results_file_wanted = false;
  state.page_filed = false;
  state.page_empty = true;
  state.found_earlier = false;
}

// The title box and the offer of the information pages.
void OfferInformation(Console& console) {
  TextScreen& s = console.Screen();
  s.Clear();
  LineBreaks(s, 4);
  WriteLnIndented(s, 27, "************************");
  WriteLnIndented(s, 26, "**************************");
  WriteLnIndented(s, 25, "***                      ***  ");
  WriteLnIndented(s, 23, "****   PROGRAM   VLNOSKOP   **** ");
  WriteLnIndented(s, 25, "***                      ***");
  WriteLnIndented(s, 26, "**************************");
  WriteLnIndented(s, 27, "************************");
  LineBreaks(s, 5);
  WriteLnIndented(s, 6,
                  Tr("Chceš sa dozvedieť niečo bližšie o biorytmických cykloch  (A/N) ?"_kam));
  LineBreaks(s, 2);
  WriteIndented(s, 33, "??? - ");
  if (AskYesNo(console)) InformationMenu(console);
}

// The birth date, asked on row 6 until it is a valid date.
void ReadBirthDate(Console& console, BiorhythmState& state) {
  TextScreen& s = console.Screen();
  s.Clear();
  LineBreaks(s, 3);
  WriteLnIndented(s, 7, Tr("Napíš dátum svojho narodenia ( dd.mm.rrrr )."_kam));
  CalendarDate date;
  for (;;) {
    WriteDatePrompt(s, 6);
    ShowCursor(console);
    date = ReadDate(console);
    if (IsValidDate(date)) break;
    HideCursor(console);
    s.GotoXY(1, 6);
    s.Write(Blanks(72));
  }
  state.birth_date = date;
  Beep(console);
}

// The first day of the range, on row 10; Enter alone means today.
// It may not lie before the birth date.
void ReadStartDate(Console& console, BiorhythmState& state) {
  TextScreen& s = console.Screen();
  HideCursor(console);
  LineBreaks(s, 2);
  WriteLnIndented(s, 7,
                  Tr("Napíš začiatočný dátum výpočtu ( dd.mm.rrrr ), ENTER = dnešný dátum."_kam));
  CalendarDate date;
  for (;;) {
    WriteDatePrompt(s, 10);
    ShowCursor(console);
    date = ReadDate(console);
    if (IsEmptyEntry(date)) {
      const SystemDate today = console.Today();
      date = CalendarDate{static_cast<std::uint8_t>(today.day),
                          static_cast<std::uint8_t>(today.month), Wrap16(today.year)};
      s.GotoXY(14, 10);
      s.Write(PlainDateText(date));
    }
    if (IsValidDate(date) && !IsLater(state.birth_date, date)) break;
    HideCursor(console);
    s.GotoXY(4, 10);
    s.Write(Blanks(71));
  }
  state.scan_start_date = date;
  Beep(console);
  state.scan_start_offset = DaysBetween(state.birth_date, state.scan_start_date);
}

// The last day of the range, on row 14; Enter alone means one month
// after the start. It may not lie before the start date.
void ReadEndDate(Console& console, BiorhythmState& state) {
  TextScreen& s = console.Screen();
  HideCursor(console);
  LineBreaks(s, 2);
  WriteLnIndented(s, 7,
                  Tr("Napíš konečný dátum výpočtu    ( dd.mm.rrrr ), ENTER =  o mesiac."_kam));
  CalendarDate date;
  for (;;) {
    WriteDatePrompt(s, 14);
    ShowCursor(console);
    date = ReadDate(console);
    LineBreaks(s, 2);
    if (IsEmptyEntry(date)) {
      // A default beyond the 16-bit years is refused like a date before the
      // start: the range would never end.
      if (const auto default_end = DefaultEndDate(state.scan_start_date)) {
        date = *default_end;
        s.GotoXY(14, 14);
        s.Write(PlainDateText(date));
        LineBreaks(s, 2);
        break;
      }
    } else if (IsValidDate(date) && !IsLater(state.scan_start_date, date)) {
      break;
    }
    HideCursor(console);
    s.GotoXY(4, 14);
    s.Write(Blanks(71));
  }
  state.scan_end_date = date;
  Beep(console);
  state.scan_end_offset =
      state.scan_start_offset + DaysBetween(state.scan_start_date, state.scan_end_date);
}

// The name of the results file, asked on row 13 until a file of that name
// is created.
void ReadResultsFileName(Console& console, BiorhythmState& state) {
  TextScreen& s = console.Screen();
  state.results_file_wanted = true;
  s.Clear();
  state.results_file_name = AskResultsFileName(console, state.results_file, ResultsFileOpening());
  Beep(console);
}

// One selection question: the question stands at the cursor; the answer
// sets the category's flag.
void AskCategory(Console& console, BiorhythmState& state, DayCategory category) {
  console.Screen().Write(SelectionQuestion(category));
  const bool yes = AskYesNo(console, kSelectionStyle);
  console.Screen().WriteLn();
  state.category_selection[static_cast<std::size_t>(CategoryIndex(category))] = yes;
}

void NextSelectionScreen(Console& console) {
  HideCursor(console);
  console.Delay(kAnswerPauseMs);
  ShowCursor(console);
  console.Screen().Clear();
}

// One question per category on three screens (single, double and
// triple categories), then the results-file question.
void ChooseCategories(Console& console, BiorhythmState& state) {
  TextScreen& s = console.Screen();
  s.Clear();
  ShowCursor(console);

  LineBreaks(s, 3);
  WriteLnIndented(s, 17, Tr("Napíš, ktoré dni chceš vyhľadať (A/N)."_kam));
  LineBreaks(s, 3);
  for (std::size_t i = 0; i < std::size(kSingleQuestions); ++i) {
    if (i == 3 || i == 6) LineBreaks(s, 2);  // two empty lines between kinds
    s.Write(Blanks(16));
    AskCategory(console, state, kSingleQuestions[i]);
  }
  NextSelectionScreen(console);

  LineBreaks(s, 3);
  for (std::size_t i = 0; i < std::size(kDoubleQuestions); ++i) {
    if (i == 3 || i == 6) {
      LineBreaks(s, 2);  // two empty lines between kinds
    } else if (i > 0) {
      LineBreaks(s, 1);  // one between questions of the same kind
    }
    s.Write(Blanks(6));
    AskCategory(console, state, kDoubleQuestions[i]);
  }
  NextSelectionScreen(console);

  LineBreaks(s, 7);
  for (std::size_t i = 0; i < std::size(kTripleQuestions); ++i) {
    if (i > 0) LineBreaks(s, 3);
    s.Write(Blanks(2));
    AskCategory(console, state, kTripleQuestions[i]);
  }
  LineBreaks(s, 1);
  NextSelectionScreen(console);

  LineBreaks(s, 11);
  WriteIndented(s, 16, Tr("Chceš si zistené údaje zaznačiť na disk (A/N) ? "_kam));
  LineBreaks(s, 2);
  WriteIndented(s, 34, "??? - ");
  if (AskYesNo(console, kFileQuestionStyle)) ReadResultsFileName(console, state);
}

// All categories at once (then the results-file question right
// below), or the three selection screens.
void ChooseWhatToFind(Console& console, BiorhythmState& state) {
  TextScreen& s = console.Screen();
  HideCursor(console);
  WriteLnIndented(s, 7, Tr("Chceš vyhľadať všetko naraz (A/N) ? "_kam));
  LineBreaks(s, 1);
  WriteIndented(s, 7, "??? - ");
  if (!AskYesNo(console)) {
    ChooseCategories(console, state);
    return;
  }
  state.category_selection.fill(true);
  LineBreaks(s, 2);
  WriteLnIndented(s, 7, Tr("Chceš si zistené údaje zaznačiť na disk (A/N) ? "_kam));
  LineBreaks(s, 1);
  WriteIndented(s, 7, "??? - ");
  if (AskYesNo(console, kFileQuestionStyle)) ReadResultsFileName(console, state);
}

// Every day of the range once, in pages of 33 days from the start date; a
// page with findings ends with the chart question, a page without passes
// silently and leaves the screen as it is. A page with findings is closed
// when the walk enters a later page of the range (or, for the last page, by
// FinishScan).
void ScanRange(Console& console, BiorhythmState& state) {
  TextScreen& s = console.Screen();
  HideCursor(console);
  state.chart_start_offset = state.scan_start_offset;
  s.Clear();
  LineBreaks(s, 3);
  // Pages without findings between are passed in one step; the last page
  // of the range, when it has findings, is closed by FinishScan.
  ForEachFoundDayByPage(
      DayRange{state.birth_date, state.scan_start_date, state.scan_end_date},
      FindingDays(state.category_selection),
      [&](const DayWithFindings& day, double page) {
        state.chart_start_offset = page;
        for (DayCategory category : day.findings) {
          ListFinding(console, state, FoundDay{category, day.date});
        }
      },
      [&] { ClosePage(console, state); });
}

}  // namespace

void BiorhythmSection(Console& console) {
  BiorhythmState state;
  StartRun(state);
  OfferInformation(console);
  ReadBirthDate(console, state);
  ReadStartDate(console, state);
  ReadEndDate(console, state);
  ChooseWhatToFind(console, state);
  ScanRange(console, state);
  FinishScan(console, state);
  ShowCursor(console);
}

}  // namespace vlnoskop
