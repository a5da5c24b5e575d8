#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calendar/calendar.h"
#include "calendar_test_support.h"
#include "platform/kamenicky.h"
#include "platform/scripted_console.h"

namespace vlnoskop {
namespace {

struct LineCase {
  std::string line;
  CalendarDate expected;
};

TEST(ParseDateLine, SplitsGroupsAndConverts) {
  const std::vector<LineCase> cases = {
      {"24.12.1990", Date(24, 12, 1990)},
      {"24/12/1990", Date(24, 12, 1990)},
      {"24 12 1990", Date(24, 12, 1990)},
      {"24..12..1990.", Date(24, 12, 1990)},
      {"..24.12.1990", Date(24, 12, 1990)},
      {"24a12b1990", Date(24, 12, 1990)},
      {"", Date(0, 0, 0)},
      {" . / ", Date(0, 0, 0)},
      {"5.3", Date(5, 3, 0)},
      {"5", Date(5, 0, 0)},
      {"1.2.3.4.5", Date(1, 2, 3)},  // groups after the third are not used
      // A minus sign survives only as the first character of a group.
      {"24-12-1990", Date(134, 0, 0)},  // 24121990 mod 256
      {"1-2.3.1990", Date(12, 3, 1990)},
      {"5.3.-44", Date(5, 3, -44)},
      {"--5.3.1990", Date(251, 3, 1990)},  // -5 mod 256
      {"5-.3.1990", Date(5, 3, 1990)},
      {"-.3.1990", Date(0, 3, 1990)},  // a lone minus sign is 0
      {"- 3 1990", Date(0, 3, 1990)},
      // Day and month keep the low 8 bits, the year the low 16 bits signed.
      {"300.1.1990", Date(44, 1, 1990)},
      {"257.1.1990", Date(1, 1, 1990)},
      {"1.268.1990", Date(1, 12, 1990)},
      {"1.1.70000", Date(1, 1, 4464)},
      {"1.1.32768", Date(1, 1, -32768)},
      {"1.1.-32769", Date(1, 1, 32767)},
      {"1.1.65535", Date(1, 1, -1)},
      {"-1.-1.-1", Date(255, 255, -1)},
      // Ten digits and beyond: the whole group counts, and a value outside
      // the 32-bit signed range gives 0.
      {"1234567890.1.1990", Date(210, 1, 1990)},  // 0x499602D2
      {"2147483647.1.1990", Date(255, 1, 1990)},
      {"2147483648.1.1990", Date(0, 1, 1990)},
      {"12345678901.1.1990", Date(0, 1, 1990)},
      {"-2147483647.1.1990", Date(1, 1, 1990)},  // 0x80000001
      {"-2147483649.1.1990", Date(0, 1, 1990)},
      {"00000000000024.12.1990", Date(24, 12, 1990)},
      {"1.1.000000000000001990", Date(1, 1, 1990)},
      {"1.1." + std::string(90, '9'), Date(1, 1, 0)},
      // Control characters and the bytes of special keys separate groups;
      // a scan code that is a digit byte is a digit.
      {std::string("24\0H12.1990", 11), Date(24, 12, 1990)},
      {std::string("1\00012.1990", 9), Date(1, 12, 1990)},
      {"5\0013\t1990", Date(5, 3, 1990)},
  };
  for (const LineCase& c : cases) {
    EXPECT_EQ(ParseDateLine(c.line), c.expected) << "line \"" << c.line << '"';
  }
}

TEST(IsValidDate, MonthLengthsAndLeapDayWithoutCenturyRule) {
  struct Case {
    CalendarDate date;
    bool valid;
  };
  const std::vector<Case> cases = {
      {Date(31, 1, 1990), true},   {Date(29, 2, 1992), true},   {Date(29, 2, 1900), true},
      {Date(29, 2, 2100), true},   {Date(29, 2, 0), true},      {Date(29, 2, -4), true},
      {Date(29, 2, -32768), true}, {Date(28, 2, 1990), true},   {Date(30, 4, 1990), true},
      {Date(31, 12, 1990), true},  {Date(1, 1, -32768), true},  {Date(31, 12, 32767), true},
      {Date(5, 3, -44), true},     {Date(0, 1, 1990), false},   {Date(29, 2, 1990), false},
      {Date(29, 2, -2), false},    {Date(29, 2, 32767), false}, {Date(30, 2, 1992), false},
      {Date(31, 4, 1990), false},  {Date(1, 13, 1990), false},  {Date(1, 0, 1990), false},
      {Date(0, 0, 0), false},      {Date(32, 1, 1990), false},  {Date(134, 0, 0), false},
      {Date(44, 1, 1990), false},  {Date(255, 255, -1), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsValidDate(c.date), c.valid) << ToString(c.date);
  }
}

// The console as a date question leaves it: an answer line on row 5.
constexpr std::string_view kAnswerLine = "                           ??? - ";
constexpr int kAnswerRow = 5;
constexpr int kEntryCol = static_cast<int>(kAnswerLine.size()) + 1;

void WriteAnswerLine(ScriptedConsole& console) {
  console.Screen().GotoXY(1, kAnswerRow);
  console.Screen().Write(kAnswerLine);
}

// The answer row as RowText shows it (without trailing blanks).
std::string AnswerRowWith(std::string_view typed) {
  std::string row = std::string(kAnswerLine) + std::string(typed);
  while (!row.empty() && row.back() == ' ') row.pop_back();
  return row;
}

TEST(ReadDate, EchoesTheLineAndLeavesTheCursorHiddenInColumnOne) {
  ScriptedConsole console("24.12.1990\r");
  WriteAnswerLine(console);
  EXPECT_EQ(ReadDate(console), Date(24, 12, 1990));
  EXPECT_EQ(console.Screen().RowText(kAnswerRow), AnswerRowWith("24.12.1990"));
  EXPECT_EQ(console.Screen().WhereX(), 1);
  EXPECT_EQ(console.Screen().WhereY(), kAnswerRow);
  EXPECT_FALSE(console.Screen().CursorVisible());
  EXPECT_EQ(console.KeysLeft(), 0u);
}

TEST(ReadDate, ShowsTheCursorForEveryKeyAndBeepsNever) {
  ScriptedConsole console("5\b5.3\r");
  WriteAnswerLine(console);
  ReadDate(console);
  ASSERT_EQ(console.Events().size(), 6u);
  const int col = kEntryCol;
  const std::vector<int> expected_cols = {col, col + 1, col, col + 1, col + 2, col + 3};
  for (std::size_t i = 0; i < console.Events().size(); ++i) {
    const auto& e = console.Events()[i];
    EXPECT_EQ(e.kind, ScriptedConsole::Event::kKey) << i;
    EXPECT_TRUE(e.cursor_visible) << i;
    EXPECT_EQ(e.col, expected_cols[i]) << i;
    EXPECT_EQ(e.row, kAnswerRow) << i;
  }
  EXPECT_EQ(console.BeepCount(), 0);
}

TEST(ReadDate, EnterAloneGivesZeroDate) {
  ScriptedConsole console("\r");
  WriteAnswerLine(console);
  EXPECT_EQ(ReadDate(console), Date(0, 0, 0));
  EXPECT_EQ(console.Screen().RowText(kAnswerRow), AnswerRowWith(""));
  EXPECT_EQ(console.Screen().WhereX(), 1);
}

TEST(ReadDate, BackspaceErasesTheLastCharacterOnScreenAndInTheLine) {
  // After "2" and Backspace the 2 is gone and the cursor stands on its place.
  ScriptedConsole console("2\b");
  WriteAnswerLine(console);
  EXPECT_THROW(ReadDate(console), KeysExhausted);
  EXPECT_EQ(console.Screen().RowText(kAnswerRow), AnswerRowWith(""));
  EXPECT_EQ(console.Screen().At(kEntryCol, kAnswerRow).ch, ' ');
  EXPECT_EQ(console.Screen().WhereX(), kEntryCol);
  EXPECT_TRUE(console.Screen().CursorVisible());  // waiting for the next key

  ScriptedConsole retyped("2\b3.4.1990\r");
  WriteAnswerLine(retyped);
  EXPECT_EQ(ReadDate(retyped), Date(3, 4, 1990));
  EXPECT_EQ(retyped.Screen().RowText(kAnswerRow), AnswerRowWith("3.4.1990"));
}

TEST(ReadDate, BackspaceErasesSeveralAndTheNextKeysTakeTheirPlace) {
  ScriptedConsole console("1.1.1999\b\b\b\b\b\b2.2000\r");
  WriteAnswerLine(console);
  EXPECT_EQ(ReadDate(console), Date(1, 2, 2000));
  EXPECT_EQ(console.Screen().RowText(kAnswerRow), AnswerRowWith("1.2.2000"));
}

TEST(ReadDate, BackspaceWithNothingTypedLeavesTheAnswerLineAlone) {
  ScriptedConsole console("\b\b5\b\b\b5.3\r");
  WriteAnswerLine(console);
  EXPECT_EQ(ReadDate(console), Date(5, 3, 0));
  EXPECT_EQ(console.Screen().RowText(kAnswerRow), AnswerRowWith("5.3"));
  // The first key of the line still lands right after the answer line.
  EXPECT_EQ(console.Events()[3].col, kEntryCol + 1);  // after the 5
  EXPECT_EQ(console.Events()[6].col, kEntryCol);      // after the ignored Backspaces
}

TEST(ReadDate, SpecialKeyInsideADateIsEchoedAndSeparates) {
  // Up arrow (0, 'H') between day and month: both bytes are stored and
  // echoed; the NUL shows as a blank.
  ScriptedConsole console;
  console.AddKeys(std::string("24\000H12.1990\r", 12));
  WriteAnswerLine(console);
  EXPECT_EQ(ReadDate(console), Date(24, 12, 1990));
  EXPECT_EQ(console.Screen().RowText(kAnswerRow), AnswerRowWith("24 H12.1990"));
  EXPECT_EQ(console.Screen().At(kEntryCol + 2, kAnswerRow).ch, 0);
  EXPECT_EQ(console.KeysLeft(), 0u);

  // Alt+N arrives as 0 and 0x31, the byte of "1": the NUL separates, the
  // scan code is a digit of the next group.
  ScriptedConsole alt;
  alt.AddKeys(std::string("1\00012.1990\r", 10));
  WriteAnswerLine(alt);
  EXPECT_EQ(ReadDate(alt), Date(1, 12, 1990));
}

TEST(ReadDate, BackspaceAfterASpecialKeyErasesOneByteOfIt) {
  ScriptedConsole console;
  console.AddKeys(std::string("5\0\x3b\b\b.3.1990\r", 13));  // F1, then two Backspaces
  WriteAnswerLine(console);
  EXPECT_EQ(ReadDate(console), Date(5, 3, 1990));
  EXPECT_EQ(console.Screen().RowText(kAnswerRow), AnswerRowWith("5.3.1990"));
}

TEST(ReadDate, LineHoldsHundredCharactersAndTakesNoMore) {
  // 100 characters: "5.3." and 96 x. The four digits after them would make a
  // year if they were taken; they are neither stored nor echoed.
  const std::string line = "5.3." + std::string(96, 'x');
  ScriptedConsole console(line + "1990\r");
  WriteAnswerLine(console);
  EXPECT_EQ(ReadDate(console), Date(5, 3, 0));

  // The echo fills row 5 from the entry column and wraps onto row 6.
  const std::size_t on_first_row = 80 - kAnswerLine.size();
  const TextScreen& s = console.Screen();
  EXPECT_EQ(s.RowText(kAnswerRow), AnswerRowWith(line.substr(0, on_first_row)));
  EXPECT_EQ(s.RowText(kAnswerRow + 1), line.substr(on_first_row));
  EXPECT_EQ(s.RowText(kAnswerRow + 2), "");
  EXPECT_EQ(s.WhereX(), 1);
  EXPECT_EQ(s.WhereY(), kAnswerRow + 1);
  EXPECT_FALSE(s.CursorVisible());
}

TEST(ReadDate, FullLineStillTakesBackspaceAndEnter) {
  const std::string line = "5.3." + std::string(96, 'x');
  ScriptedConsole console(line + "12\b7\r");  // "12" refused, Backspace, "7" as 100th
  WriteAnswerLine(console);
  EXPECT_EQ(ReadDate(console), Date(5, 3, 7));
  const std::size_t on_first_row = 80 - kAnswerLine.size();
  EXPECT_EQ(console.Screen().RowText(kAnswerRow + 1),
            line.substr(on_first_row, line.size() - on_first_row - 1) + "7");
}

TEST(ReadDate, LongGroupIsEchoedWholeAndGivesZeroBeyondTheRange) {
  ScriptedConsole console("12345678901.1.1990\r");
  WriteAnswerLine(console);
  EXPECT_EQ(ReadDate(console), Date(0, 1, 1990));
  EXPECT_EQ(console.Screen().RowText(kAnswerRow), AnswerRowWith("12345678901.1.1990"));

  ScriptedConsole zeros("000000000007.1.1990\r");
  WriteAnswerLine(zeros);
  EXPECT_EQ(ReadDate(zeros), Date(7, 1, 1990));
}

TEST(ReadDate, KamenickyLettersAreEchoedAsTyped) {
  ScriptedConsole console;
  console.AddUtf8Keys("1.máj.1990\r");
  WriteAnswerLine(console);
  // Letters separate groups: "1" and "1990" are the only groups.
  EXPECT_EQ(ReadDate(console), Date(1, 1990 % 256, 0));
  EXPECT_EQ(console.Screen().RowText(kAnswerRow), AnswerRowWith("1.máj.1990"));
  EXPECT_EQ(console.Screen().At(kEntryCol + 3, kAnswerRow).ch,
            static_cast<std::uint8_t>("á"_kam[0]));
}

}  // namespace
}  // namespace vlnoskop
