#include "partner/child_sex_table.h"

#include <cmath>
#include <string>
#include <vector>

#include "calendar/calendar.h"
#include "platform/kamenicky.h"
#include "shell/conventions.h"

namespace vlnoskop {

namespace {

constexpr std::string_view kYearQuestion =
    "                   Napíš predpokladaný rok počatia : "_kam;
constexpr int kYearRow = 15;
constexpr int kYearWipeBlanks = 73;

constexpr std::string_view kSeparator =
    "  I---------I------------I------------I------------I------------I------------I";
constexpr std::string_view kHeader =
    "  I Mes/Deň I  1-6       I  7-12      I  13-18     I  19-26     I  od 27     I"_kam;
constexpr std::string_view kTitle = "                     ***  VÝPOČET  POHLAVIA  DIEŤAŤA  ***"_kam;
static_assert(kSeparator.size() == 78 && kHeader.size() == 78);

std::string StarLine() { return Blanks(20) + Stars(38); }

std::string MonthRow(int month, const std::array<CellVerdict, 5>& cells) {
  std::string row = month < 10 ? "  I    " : "  I   ";
  row += std::to_string(month);
  row += ".   ";
  for (CellVerdict v : cells) row += CellText(v);
  row += "I";
  return row;
}

// The table's own lines from the separator above the header to the one
// below December, the same on the screen and in the file.
std::vector<std::string> GridLines(const ChildSexGrid& grid) {
  std::vector<std::string> lines;
  lines.emplace_back(kSeparator);
  lines.emplace_back(kHeader);
  lines.emplace_back(kSeparator);
  for (int month = 1; month <= 12; ++month) lines.push_back(MonthRow(month, grid[month - 1]));
  lines.emplace_back(kSeparator);
  return lines;
}

// Row 15 until a line that is not empty has been typed.
std::string ReadConceptionYear(Console& console) {
  TextScreen& s = console.Screen();
  HideCursor(console);
  for (;;) {
    s.GotoXY(1, kYearRow);
    s.Write(kYearQuestion);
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
  s.WriteLn();
  s.WriteLn();
  s.WriteLn(StarLine());
  s.WriteLn(kTitle);
  s.WriteLn(StarLine());
  s.WriteLn();
  s.WriteLn();
  for (const std::string& line : GridLines(grid)) s.WriteLn(line);
}

void FileTable(ResultsFile& file, std::int32_t year, const ChildSexGrid& grid) {
  file.Append();
  file.WriteLn();
  file.WriteLn(Blanks(24) + std::string("Tabuľka pre rok počatia "_kam) +
               std::to_string(year) + ".");
  file.WriteLn();
  file.WriteLn(StarLine());
  file.WriteLn(kTitle);
  file.WriteLn(StarLine());
  file.WriteLn();
  file.WriteLn();
  for (const std::string& line : GridLines(grid)) file.WriteLn(line);
  file.WriteLn();
  file.Close();
}

}  // namespace

std::string_view CellText(CellVerdict verdict) {
  switch (verdict) {
    case CellVerdict::kBoy:
      return "I  Chlapec   ";
    case CellVerdict::kGirl:
      return "I  Dievča    "_kam;
    case CellVerdict::kTwins:
      return "I  Dvojičky  "_kam;
    case CellVerdict::kUndetermined:
      break;
  }
  return "I  Neurčité  "_kam;
}

std::int16_t ConceptionDayCount(std::int16_t woman_days, std::int16_t man_days,
                                std::int32_t conception_year) {
  const std::int16_t difference = Wrap16(woman_days - man_days);
  const std::int16_t distance = Wrap16(difference < 0 ? -difference : difference);
  // The year term may leave the 32-bit range; only its low 16 bits matter,
  // and those are the same when it is computed wider.
  return Wrap16(distance + 3 * (std::int64_t{conception_year} - 1880));
}

double ConceptionBase(std::int16_t day_count) {
  const double n = day_count;
  const double whole_years = std::trunc(n / 365.0);
  return whole_years + (n - 365.0 * whole_years) / 30.0;
}

CellVerdict VerdictOfPercent(double h) {
  const double rounded = std::round(h);  // halves away from zero
  const double tens = std::trunc(rounded / 10.0);
  if (tens == 5) return std::trunc(h) == 55 ? CellVerdict::kTwins : CellVerdict::kUndetermined;
  // cos(V * pi) is negative exactly for odd whole V.
  return std::fmod(tens, 2.0) != 0 ? CellVerdict::kGirl : CellVerdict::kBoy;
}

CellVerdict VerdictOfCell(double x) {
  const double q = x / 7.0;
  const double f = q - std::trunc(q);  // keeps the sign of x
  const double t = f * 10.0;
  const double h = t * 10.0;
  return VerdictOfPercent(h);
}

ChildSexGrid ChildSexCells(double base) {
  ChildSexGrid grid{};
  double s = 0;
  for (auto& month : grid) {
    for (CellVerdict& cell : month) {
      s += 0.2;
      cell = VerdictOfCell(base + s);
    }
  }
  return grid;
}

void ChildSexTable(Console& console, const CalendarDate& woman_birth, const CalendarDate& man_birth,
                   bool use_results_file, ResultsFile& file) {
  const std::int16_t current_year = Wrap16(console.Today().year);
  const std::int16_t woman_days = DaysUntilYear(woman_birth, current_year);
  const std::int16_t man_days = DaysUntilYear(man_birth, current_year);

  const std::int32_t year = ParseWholeNumber(ReadConceptionYear(console));
  const double base = ConceptionBase(ConceptionDayCount(woman_days, man_days, year));

  ShowTable(console, ChildSexCells(base));
  if (!use_results_file) {
    console.last_key = console.ReadKey();
    Beep(console);
    return;
  }
  // The file's cells are computed afresh, S starting again from 0.
  FileTable(file, year, ChildSexCells(base));
  console.last_key = console.ReadKey();
}

}  // namespace vlnoskop
