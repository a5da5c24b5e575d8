/*
 * Runs the child sex table from question to final key. ChildSexTable takes day counts from both
 * birth dates, reads the year of conception, derives one base number from them, and has the grid
 * shown and, if wanted, filed. The table is on the screen before the file is touched, and the key
 * is read last.
 */
#include "partner/child_sex_table.h"

#include <string>

#include "calendar/calendar.h"
#include "core/result_texts.h"
#include "core/whole_number.h"
#include "platform/kamenicky.h"
#include "platform/texts.h"
#include "ui/conventions.h"

namespace vlnoskop {

namespace {

// The typed year follows on the row: its width is fixed.
constexpr std::string_view kYearQuestion =
    FieldKey("                   Napíš predpokladaný rok počatia : "_kam);
constexpr int kYearRow = 15;
constexpr int kYearWipeBlanks = 73;

// Row 15 until a line that is not empty has been typed.
std::string ReadConceptionYear(Console& console) {
  // An empty line is wiped from the row and the question asked again; other input is returned
  // unchecked.
  TextScreen& s = console.Screen();
  HideCursor(console);
  for (;;) {
    s.GotoXY(1, kYearRow);
    s.Write(TrField(kYearQuestion));
    ShowCursor(console);
    std::string line = console.ReadLine();
    if (!line.empty()) {
      Beep(console);
      return line;
    }
    HideCursor(console);
    s.GotoXY(1, kYearRow);
    s.Write(Blanks(kYearWipeBlanks));
  }
}

void ShowTable(Console& console, const ChildSexGrid& grid) {
  TextScreen& s = console.Screen();
  HideCursor(console);
  s.Clear();
  WriteLines(s, ChildSexScreenLines(grid));
}

// The file is open just for this block; WriteLines needs the Append before it.
void FileTable(ResultsFile& file, std::int32_t year, const ChildSexGrid& grid) {
  file.Append();
  WriteLines(file, ChildSexFileLines(year, grid));
  file.Close();
}

}  // namespace

void ChildSexTable(Console& console, const CalendarDate& woman_birth, const CalendarDate& man_birth,
                   bool use_results_file, ResultsFile& file) {
  // Both day counts run to the current year; the typed year enters later, in ConceptionDayCount.
  const std::int16_t current_year = Wrap16(console.Today().year);
  const std::int16_t woman_days = DaysUntilYear(woman_birth, current_year);
  const std::int16_t man_days = DaysUntilYear(man_birth, current_year);

  // Text that is no valid whole number becomes year 0, and the table is computed for that without
  // asking again.
  const std::int32_t year = ParseWholeNumber(ReadConceptionYear(console));
  const double base = ConceptionBase(ConceptionDayCount(woman_days, man_days, year));

  ShowTable(console, ChildSexCells(base));
  if (!use_results_file) {
    console.ReadKey();
    Beep(console);
    return;
  }
  // The file's cells are computed afresh, S starting again from 0.
  FileTable(file, year, ChildSexCells(base));
  console.ReadKey();
}

}  // namespace vlnoskop
