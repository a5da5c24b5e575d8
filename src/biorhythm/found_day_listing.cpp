#include "biorhythm/found_day_listing.h"

#include <span>
#include <string>
#include <vector>

#include "calendar/calendar.h"
#include "calendar/date_text.h"
#include "chart/chart.h"
#include "core/result_texts.h"
#include "platform/kamenicky.h"
#include "ui/conventions.h"

namespace vlnoskop {

namespace {

constexpr int kFilePauseMs = 200;

// The slot next_slot, or nothing when the page has somehow run out of slots
// (33 days never yield more than 15 findings).
PageEntry* NextEntry(BiorhythmState& state) {
  if (state.next_slot < 1 || state.next_slot > kPageSlots) return nullptr;
  return &state.page_entries[static_cast<std::size_t>(state.next_slot - 1)];
}

int StoredEntries(const BiorhythmState& state) {
  const int stored = state.next_slot - 1;
  return stored < 0 ? 0 : (stored > kPageSlots ? kPageSlots : stored);
}

std::vector<std::string> SummaryLines(const BiorhythmState& state) {
  return PageSummaryLines(std::span<const PageEntry>(
      state.page_entries.data(), static_cast<std::size_t>(StoredEntries(state))));
}

}  // namespace

CalendarDate DateOfCurrentDay(BiorhythmState& state) {
  if (state.current_day_offset < state.dated_offset) {
    return DateFromOffset(state.scan_start_date, state.current_day_offset, state.scan_start_offset);
  }
  state.dated_date = DateFromOffset(state.dated_date, state.current_day_offset, state.dated_offset);
  state.dated_offset = state.current_day_offset;
  return state.dated_date;
}

void ClearPageEntries(BiorhythmState& state) {
  for (PageEntry& entry : state.page_entries) entry = PageEntry{};
}

std::string ResultsFileOpening() {
  return ResultsFileBytes(BiorhythmFileOpeningLines());
}

void ListFinding(Console& console, BiorhythmState& state, DayCategory category) {
  TextScreen& s = console.Screen();
  const bool multiple = IsMultiple(category);
  if (multiple) s.WriteLn();
  s.Write(FoundDayLabel(category));
  if (PageEntry* entry = NextEntry(state)) entry->category = category;
  ListFoundDay(console, state);
  if (state.next_slot <= kPageSlots) ++state.next_slot;
  if (multiple) s.WriteLn();
  state.page_empty = false;
}

void ListFoundDay(Console& console, BiorhythmState& state) {
  const CalendarDate date = DateOfCurrentDay(state);
  console.Screen().WriteLn(PaddedDateText(date));
  if (PageEntry* entry = NextEntry(state)) entry->date = date;
}

void ClosePage(Console& console, BiorhythmState& state) {
  state.found_earlier = true;
  ChartPrompt(console, state);
  state.page_filed = false;
  state.page_empty = true;
  state.next_slot = 1;
  ClearPageEntries(state);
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
      state.page_filed = true;
      FilePageSummary(console, state);
    }
    s.GotoXY(2, 24);
    s.Write(Blanks(13));
    s.WriteLn("<  Chceš si pozrieť grafické zobrazenie (A/N) ? >"_kam);
    const std::uint8_t pressed = console.ReadKey();
    Beep(console);
    if (!IsLetterKey(pressed, 'A')) return;
    const ChartDays days{state.chart_start_offset, state.scan_start_date, state.scan_start_offset};
    DrawChart(console, days);
    HideCursor(console);
    ShowPageSummary(console, state);
  }
}

void ShowPageSummary(Console& console, const BiorhythmState& state) {
  TextScreen& s = console.Screen();
  for (int i = 0; i < 3; ++i) s.WriteLn();
  WriteLines(s, SummaryLines(state));
}

void FilePageSummary(Console& console, BiorhythmState& state) {
  if (!state.results_file_wanted) return;
  ResultsFile& file = state.results_file;
  file.Close();
  file.Append();
  WriteLines(file, SummaryLines(state));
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
    s.WriteLn(NothingFoundLine(state.found_earlier));
    state.found_earlier = false;
    s.GotoXY(2, 24);
    s.Write(Blanks(23));
    s.WriteLn("< Ak si prečítal, stlač klávesu >"_kam);
    console.ReadKey();
    Beep(console);
  }
  if (state.results_file_wanted) {
    WriteLines(state.results_file, BiorhythmFileClosingLines());
    state.results_file.Close();
  }
}

}  // namespace vlnoskop
