/*
 * Turns the findings of the biorhythm scan into screen pages and, when wanted, results-file
 * entries. ListFinding collects a page in the shared state, ClosePage ends it and resets the page
 * fields, and FinishScan handles whatever is left after the last day. Both page ends go through
 * ChartPrompt, which files the summary before it waits for a key.
 */
#include "biorhythm/found_day_listing.h"

#include <span>
#include <string>
#include <vector>

#include "calendar/calendar.h"
#include "calendar/date_text.h"
#include "chart/chart.h"
#include "core/result_texts.h"
#include "platform/kamenicky.h"
#include "platform/texts.h"
#include "ui/conventions.h"

namespace vlnoskop {

namespace {

constexpr int kFilePauseMs = 200;

}  // namespace

std::string ResultsFileOpening() {
  return ResultsFileBytes(BiorhythmFileOpeningLines());
}

void ListFinding(Console& console, BiorhythmState& state, const FoundDay& found) {
  TextScreen& s = console.Screen();
  const bool multiple = IsMultiple(found.category);
  if (multiple) s.WriteLn();
  // Two multiple findings in a row are two empty rows apart, as each brings its own.
  s.WriteLn(FoundDayLine(found));
  if (multiple) s.WriteLn();
  state.page.push_back(found);
  state.page_empty = false;
}

void ClosePage(Console& console, BiorhythmState& state) {
  state.found_earlier = true;
  ChartPrompt(console, state);
  // The reset has to wait for ChartPrompt, which reads the page for both summaries; clearing
  // page_filed lets the next page be filed.
  state.page_filed = false;
  state.page_empty = true;
  state.page.clear();
  TextScreen& s = console.Screen();
  s.Clear();
  for (int i = 0; i < 3; ++i) s.WriteLn();
}

// The question is asked in a loop rather than by calling itself again after
// each viewing, so that any number of viewings needs no extra stack.
void ChartPrompt(Console& console, BiorhythmState& state) {
  TextScreen& s = console.Screen();
  for (;;) {
    if (!state.page_filed) {
      // Later rounds of the loop, after a chart, find the flag set and do not append the summary
      // twice.
      state.page_filed = true;
      FilePageSummary(console, state);
    }
    s.GotoXY(2, 24);
    s.Write(Blanks(13));
    s.WriteLn(Tr("<  Chceš si pozrieť grafické zobrazenie (A/N) ? >"_kam));
    const std::uint8_t pressed = console.ReadKey();
    Beep(console);
    // Any key other than the yes letter declines.
    if (!IsLetterKey(pressed, AnswerLetter(Answer::kYes))) return;
    const ChartDays days{state.chart_start_offset, state.scan_start_date, state.scan_start_offset};
    DrawChart(console, days);
    HideCursor(console);
    ShowPageSummary(console, state);
  }
}

void ShowPageSummary(Console& console, const BiorhythmState& state) {
  TextScreen& s = console.Screen();
  for (int i = 0; i < 3; ++i) s.WriteLn();
  WriteLines(s, PageSummaryLines(state.page));
}

void FilePageSummary(Console& console, BiorhythmState& state) {
  if (!state.results_file_wanted) return;
  ResultsFile& file = state.results_file;
  file.Close();
  file.Append();
  WriteLines(file, PageSummaryLines(state.page));
  file.Flush();  // the summary is complete: in the file before the question
  console.Delay(kFilePauseMs);
}

void FinishScan(Console& console, BiorhythmState& state) {
  TextScreen& s = console.Screen();
  if (!state.page_empty) {
    state.found_earlier = true;
    ChartPrompt(console, state);
    s.Clear();
  } else {
    s.Clear();
    for (int i = 0; i < 7; ++i) s.WriteLn();
    // The flag, set by ClosePage for earlier pages with findings, chooses the wording.
    s.WriteLn(NothingFoundLine(state.found_earlier));
    state.found_earlier = false;
    s.GotoXY(2, 24);
    s.Write(Blanks(23));
    s.WriteLn(Tr("< Ak si prečítal, stlač klávesu >"_kam));
    console.ReadKey();
    Beep(console);
  }
  if (state.results_file_wanted) {
    // ChartPrompt has already filed the last page by now, so these lines end the file.
    WriteLines(state.results_file, BiorhythmFileClosingLines());
    state.results_file.Close();
  }
}

}  // namespace vlnoskop
