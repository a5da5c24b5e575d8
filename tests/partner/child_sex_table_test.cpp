/*
 * Tests the path from two birth dates and a typed conception year to a printed table of verdicts.
 * ConceptionDayCount gives a 16-bit number N, ConceptionBase turns it into B, ChildSexCells fills
 * twelve months by five columns with verdicts, and CellText supplies the printed cell. The lower
 * tests run ChildSexTable with scripted keys and compare screen, beeps, cursor and file with text
 * built from the same letter grids, so the arithmetic and the printing share one set of expected
 * results.
 */
#include "partner/child_sex_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calendar/calendar.h"
#include "partner_test_support.h"
#include "platform/scripted_console.h"

namespace vlnoskop {
namespace {

using partner_test::Blanks;
using partner_test::FileBytes;
using partner_test::Lines;
using partner_test::ScreenRows;
using partner_test::TrimmedAll;
using testing::BytesOf;

// A grid as 12 strings of 5 letters: B boy, G girl, T twins, U undetermined.
using Letters = std::vector<std::string>;

// Both parents born on the same day, conception year 1995 (N = 345).
const Letters kSameDay1995 = {"BGGGG", "BBBGG", "GGBBB", "GGGGB", "BBGGG", "GBBBU",
                              "UTUBB", "BGGGG", "BBBGG", "GGBBB", "GGGGB", "BBGGG"};
// The same, conception year 1880 (N = 0).
const Letters kSameDay1880 = {"BBBGG", "GBBBB", "GGGBB", "BBUUU", "BBBBG", "GGBBB",
                              "BGGGB", "BBBGG", "GBBBB", "GGGBB", "BBUUU", "BBBBG"};
// The same, conception year 0 (N = -5640, B = -20.5).
const Letters kSameDayYear0 = {"GBBBG", "GGGBB", "BGGGG", "BBBGG", "GGBBB", "GGGGB",
                               "BBGGG", "GBBBG", "GGGBB", "BGGGG", "BBBGG", "GGBBB"};
// Parents 7305 days apart, conception year 1995 (N = 7650).
const Letters k7305Days1995 = {"TUBBB", "GGGGB", "BBGGG", "GBBBG", "GGGBB", "BGGGG",
                               "BBBUU", "TUBBB", "GGGGB", "BBGGG", "GBBBG", "GGGBB"};

CellVerdict FromLetter(char c) {
  switch (c) {
    case 'B':
      return CellVerdict::kBoy;
    case 'G':
      return CellVerdict::kGirl;
    case 'T':
      return CellVerdict::kTwins;
    default:
      return CellVerdict::kUndetermined;
  }
}

// Each cell is 13 characters wide counting its leading rule, the width CellText must also have;
// here the text is UTF-8, so a cell with accented letters has more bytes than that.
std::string CellUtf8(char c) {
  switch (c) {
    case 'B':
      return "I  Chlapec   ";
    case 'G':
      return "I  Dievča    ";
    case 'T':
      return "I  Dvojičky  ";
    default:
      return "I  Neurčité  ";
  }
}

const std::string kSeparator =
    "  I---------I------------I------------I------------I------------I------------I";
const std::string kHeader =
    "  I Mes/Deň I  1-6       I  7-12      I  13-18     I  19-26     I  od 27     I";

// The table's lines from the first separator to the last (UTF-8).
std::vector<std::string> GridText(const Letters& grid) {
  std::vector<std::string> lines = {kSeparator, kHeader, kSeparator};
  for (int month = 1; month <= 12; ++month) {
    // A one-digit month gets four blanks before it and a two-digit one three, so the part before
    // the cells stays 12 characters wide. With five cells of 13 and the closing rule, a row has 78
    // characters, like the separator.
    std::string row = (month < 10 ? "  I    " : "  I   ") + std::to_string(month) + ".   ";
    for (char c : grid[month - 1]) row += CellUtf8(c);
    lines.push_back(row + "I");
  }
  lines.push_back(kSeparator);
  return lines;
}

std::vector<std::string> Title() {
  const std::string stars = Blanks(20) + std::string(38, '*');
  return {stars, "                     ***  VÝPOČET  POHLAVIA  DIEŤAŤA  ***", stars};
}

// Rows 1 to 23 of the screen table.
std::vector<std::string> ScreenTable(const Letters& grid) {
  // Two empty rows, three of title, two empty and sixteen of grid make the 23 rows. The trimming
  // goes with ScreenRows, the other side of the comparison.
  std::vector<std::string> rows = {"", ""};
  for (const auto& line : Title()) rows.push_back(line);
  rows.push_back("");
  rows.push_back("");
  for (const auto& line : GridText(grid)) rows.push_back(line);
  return TrimmedAll(rows);
}

// The year is passed as text because the heading shows the converted number, not the typed line:
// "abc" is filed as 0 and "  1995" as 1995.
std::string FileBlock(const std::string& year, const Letters& grid) {
  std::vector<std::string> lines = {"", Blanks(24) + "Tabuľka pre rok počatia " + year + ".", ""};
  for (const auto& line : Title()) lines.push_back(line);
  lines.push_back("");
  lines.push_back("");
  for (const auto& line : GridText(grid)) lines.push_back(line);
  lines.push_back("");
  return FileBytes(Lines(lines));
}

void ExpectGrid(const ChildSexGrid& grid, const Letters& expected, const std::string& what) {
  for (int month = 0; month < 12; ++month) {
    for (int col = 0; col < 5; ++col) {
      EXPECT_EQ(grid[month][col], FromLetter(expected[month][col]))
          << what << ": month " << month + 1 << ", column " << col + 1;
    }
  }
}

TEST(ConceptionDayCount, SixteenBitArithmeticWrapsTheDifferenceAndTheSum) {
  // The cases fit N = |woman - man| + 3 * (year - 1880), cut to 16 bits: 1995 gives 3 * 115 = 345
  // and year 0 gives -5640. For 2147483647 the low 16 bits of the year are -1, so N is 3 * (-1 -
  // 1880) = -5643.
  const struct {
    std::int16_t woman, man;
    std::int32_t year;
    std::int16_t n;
  } cases[] = {
      {0, 0, 1995, 345},
      {0, 0, 1880, 0},
      {0, 0, 0, -5640},
      {100, 250, 1880, 150},
      {250, 100, 1880, 150},
      // W has wrapped negative, M has not: their 16-bit difference is still
      // the true distance (35064 - 27759 = 7305).
      {-30472, 27759, 1995, 7650},
      {-32768, 0, 1880, -32768},  // |-32768| stays -32768 in 16 bits
      {0, 0, 2147483647, -5643},
      {5, 0, -2147483647 - 1, -5635},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ConceptionDayCount(c.woman, c.man, c.year), c.n)
        << c.woman << " " << c.man << " " << c.year;
  }
}

TEST(ConceptionBase, WholeYearsPlusRemainingDaysInThirtyDayMonths) {
  // B is the whole years of 365 days plus the remaining days divided by 30. So 7650 is 20 years
  // and 350 days, 20 + 11.67, and -5640 is -15 years and -165 days, -15 - 5.5, because the
  // division truncates toward zero and the remainder keeps the sign. B is not monotonic: 364 days
  // give 12.13 but 365 give 1.
  const struct {
    std::int16_t n;
    double base;
  } cases[] = {{345, 11.5},       {0, 0.0},       {365, 1.0},
               {364, 364.0 / 30}, {-5640, -20.5}, {7650, 20 + 350.0 / 30},
               {-365, -1.0},      {-1, -1.0 / 30}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(ConceptionBase(c.n), c.base) << c.n;
}

TEST(VerdictOfPercent, TensDigitOfTheRoundedPercentDecides) {
  // An even tens digit means a boy and an odd one a girl, except for positive values that round
  // into the fifties, which are undetermined. Twins depend on the whole part before rounding:
  // 55.9999 is twins though it rounds to 56, and 54.9999 is not though it rounds to 55. Negative
  // values have no such exceptions, so -55.5 is a girl.
  const struct {
    double h;
    CellVerdict verdict;
  } cases[] = {
      {0.0, CellVerdict::kBoy},           {9.4999, CellVerdict::kBoy},
      {9.5, CellVerdict::kGirl},          {19.4999, CellVerdict::kGirl},
      {49.4999, CellVerdict::kBoy},       {49.5, CellVerdict::kUndetermined},
      {50.0, CellVerdict::kUndetermined}, {54.9999, CellVerdict::kUndetermined},
      {55.0, CellVerdict::kTwins},        {55.9999, CellVerdict::kTwins},
      {56.0, CellVerdict::kUndetermined}, {59.4999, CellVerdict::kUndetermined},
      {59.5, CellVerdict::kBoy},          {71.0, CellVerdict::kGirl},
      {99.4999, CellVerdict::kGirl},      {99.5, CellVerdict::kBoy},
      {99.99, CellVerdict::kBoy},         {-30.0, CellVerdict::kGirl},
      {-40.0, CellVerdict::kBoy},         {-49.5, CellVerdict::kGirl},
      {-65.5, CellVerdict::kBoy},         {-4.9, CellVerdict::kBoy},
      {-55.5, CellVerdict::kGirl},
  };
  for (const auto& c : cases) EXPECT_EQ(VerdictOfPercent(c.h), c.verdict) << "h = " << c.h;
}

TEST(ChildSexCells, ExamplesRowByRow) {
  ExpectGrid(ChildSexCells(ConceptionBase(345)), kSameDay1995, "N = 345");
  ExpectGrid(ChildSexCells(ConceptionBase(0)), kSameDay1880, "N = 0");
  ExpectGrid(ChildSexCells(ConceptionBase(-5640)), kSameDayYear0, "N = -5640");
  ExpectGrid(ChildSexCells(ConceptionBase(7650)), k7305Days1995, "N = 7650");
  for (const auto& month : ChildSexCells(0.0)) {
    for (CellVerdict v : month) EXPECT_NE(v, CellVerdict::kTwins) << "no twins for B = 0";
  }
}

TEST(CellText, ThirteenCharactersFromTheColumnRule) {
  for (CellVerdict v :
       {CellVerdict::kBoy, CellVerdict::kGirl, CellVerdict::kTwins, CellVerdict::kUndetermined}) {
    // The size counts bytes, so 13 holds only while an accented letter takes one byte, unlike in
    // the UTF-8 cells above.
    EXPECT_EQ(CellText(v).size(), 13u);
    EXPECT_EQ(CellText(v)[0], 'I');
  }
}

constexpr CalendarDate kSameDay{9, 5, 1985};

class ChildSexTableScreen : public ::testing::Test {
 protected:
  // Runs the table as the child sex question leaves it: typed keys, today's
  // year 2026, no results file unless a file is given.
  void Run(const std::string& keys, const CalendarDate& woman, const CalendarDate& man,
           ResultsFile* file = nullptr) {
    console_.AddKeys(keys);
    console_.SetToday({2026, 6, 1});
    console_.Screen().SetCursorVisible(false);
    ResultsFile unused;
    // The table takes a file reference even when the flag says that no file is in use, so an
    // unopened one is passed then.
    ChildSexTable(console_, woman, man, file != nullptr, file ? *file : unused);
  }
  ScriptedConsole console_;
  MemoryFiles files_;
};

TEST_F(ChildSexTableScreen, TableForSameDayParentsAnd1995) {
  Run("1995\r ", kSameDay, kSameDay);
  const TextScreen& s = console_.Screen();
  EXPECT_EQ(ScreenRows(s, 1, 23), ScreenTable(kSameDay1995)) << s.Dump();
  EXPECT_EQ(s.RowText(24), "");
  EXPECT_EQ(s.WhereY(), 24) << "the last separator ends its line";
  EXPECT_FALSE(s.CursorVisible());
  // the typed line, its beep, then one key and a beep
  EXPECT_EQ(console_.EventTrace(), "key:49 key:57 key:57 key:53 key:13 beep key:32 beep");
  // Events are counted with the beeps: 0 to 4 are the typed year and Enter, 5 is its beep and 6
  // the key that ends the wait.
  EXPECT_TRUE(console_.Events()[0].cursor_visible) << "shown while the year is typed";
  EXPECT_FALSE(console_.Events()[6].cursor_visible) << "hidden while the table waits";
}

TEST_F(ChildSexTableScreen, YearQuestionOnRow15AndAnEmptyLineIsAskedAgain) {
  ScriptedConsole& c = console_;
  c.Screen().GotoXY(1, 15);
  // The row is filled with X so that the width of the wiping can be seen: 53 columns of question
  // and 20 blanks make 73, and seven X remain.
  c.Screen().Write(std::string(80, 'X'));
  // The script ends after the empty line, so the second wait for a key throws and leaves the
  // repeated question on the screen for the checks.
  EXPECT_THROW(Run("\r", kSameDay, kSameDay), KeysExhausted);
  // row 15 wiped with 73 blanks (columns 1 to 73), then the question again
  EXPECT_EQ(c.Screen().RowText(15),
            "                   Napíš predpokladaný rok počatia : " + Blanks(20) + "XXXXXXX");
  EXPECT_EQ(c.Screen().WhereX(), 54);
  EXPECT_EQ(c.Screen().WhereY(), 15);
  EXPECT_TRUE(c.Screen().CursorVisible());
  EXPECT_EQ(c.BeepCount(), 0) << "no beep for the empty line";
}

TEST_F(ChildSexTableScreen, LettersGiveTheTableForYearZero) {
  ResultsFile file;
  file.Create(files_, "letters.txt");
  Run("abc\r ", kSameDay, kSameDay, &file);
  EXPECT_EQ(ScreenRows(console_.Screen(), 1, 23), ScreenTable(kSameDayYear0));
  EXPECT_EQ(BytesOf(files_, "letters.txt"), FileBlock("0", kSameDayYear0));
}

TEST_F(ChildSexTableScreen, ParentsBornMoreThan90YearsAgoKeepTheirTrueDistance) {
  // 1.1.1930 to 1.1.1950 is 7305 days, as 1.1.1990 to 1.1.2010; the woman's
  // day count up to 2026 has wrapped past 32767, the man's has not.
  Run("1995\r ", {1, 1, 1930}, {1, 1, 1950});
  const auto long_ago = ScreenRows(console_.Screen(), 1, 23);
  EXPECT_EQ(long_ago, ScreenTable(k7305Days1995)) << console_.Screen().Dump();

  ScriptedConsole recent("1995\r ");
  recent.SetToday({2026, 6, 1});
  ResultsFile unused;
  ChildSexTable(recent, {1, 1, 1990}, {1, 1, 2010}, false, unused);
  EXPECT_EQ(ScreenRows(recent.Screen(), 1, 23), long_ago);
}

TEST_F(ChildSexTableScreen, FileBlockRepeatsTheTableWithItsYearAndTheKeyIsSilent) {
  ResultsFile file;
  file.Create(files_, "t.txt");
  Run("  1995\r ", kSameDay, kSameDay, &file);
  EXPECT_EQ(BytesOf(files_, "t.txt"), FileBlock("1995", kSameDay1995));
  EXPECT_FALSE(file.IsOpen()) << "closed after the block";
  EXPECT_EQ(console_.BeepCount(), 1) << "only the beep of the typed year";
  EXPECT_EQ(console_.Events().back().kind, ScriptedConsole::Event::kKey);

  // A second table is appended after the first.
  ScriptedConsole again("-$10\r ");
  again.SetToday({2026, 6, 1});
  ChildSexTable(again, kSameDay, kSameDay, true, file);
  const std::string both = BytesOf(files_, "t.txt");
  EXPECT_EQ(both.substr(0, FileBlock("1995", kSameDay1995).size()),
            FileBlock("1995", kSameDay1995));
  // $ marks a hexadecimal number, so "-$10" is -16. The heading is searched as Kamenický bytes,
  // the form the file holds.
  EXPECT_NE(both.find(std::string("Tabuľka pre rok počatia -16."_kam)), std::string::npos);
}

TEST_F(ChildSexTableScreen, FailureToAppendEndsWithARuntimeError) {
  ResultsFile file;
  file.Create(files_, "t.txt");
  // Armed after Create, so the file exists and the failure falls on the append that the table's
  // block needs.
  files_.FailAt(FileOperation::kAppend, 1, FileError{5, FileCause::kNoRight});
  EXPECT_THROW(Run("1995\r ", kSameDay, kSameDay, &file), RuntimeError);
}

}  // namespace
}  // namespace vlnoskop
