#include "ui/date_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "calendar/calendar_test_support.h"
#include "platform/kamenicky.h"
#include "platform/scripted_console.h"

namespace vlnoskop {
namespace {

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

TEST(ReadDate, APasteTypesItsFirstLineAndTheEnterIsStillTheUsers) {
  ScriptedConsole console;
  console.AddPaste("24.12.1990\r\n1.1.2000\r\n");
  WriteAnswerLine(console);
  console.AddKeys("\r");
  EXPECT_EQ(ReadDate(console), Date(24, 12, 1990));
  EXPECT_EQ(console.Screen().RowText(kAnswerRow), AnswerRowWith("24.12.1990"));
  EXPECT_EQ(console.Screen().RowText(kAnswerRow + 1), "") << "no second line typed";
  EXPECT_EQ(console.KeysLeft(), 0u);
}

TEST(ReadDate, APasteFillsOnlyTheRoomTheLineHasLeftAndSkipsControls) {
  ScriptedConsole console(std::string(95, ' '));
  console.AddPaste(
      "1.\t2.\x1b"
      "19907777");
  console.AddKeys("8\r");
  WriteAnswerLine(console);
  ReadDate(console);
  const std::string shown = console.Screen().RowText(kAnswerRow) +
                            console.Screen().RowText(kAnswerRow + 1) +
                            console.Screen().RowText(kAnswerRow + 2);
  EXPECT_NE(shown.find("1.2.1"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("1.2.19"), std::string::npos) << "the sixth character has no room";
  EXPECT_EQ(shown.find('8'), std::string::npos) << "nor the key after it";
}

TEST(ReadDate, APasteAmongSpecialKeysLeavesThemAsTheyWere) {
  ScriptedConsole console(std::string("1\0\x4b", 3));
  console.AddPaste("2");
  console.AddKeys("3\r");
  WriteAnswerLine(console);
  ReadDate(console);
  EXPECT_EQ(console.Screen().RowText(kAnswerRow), AnswerRowWith(std::string("1 K23", 5)));
}

}  // namespace
}  // namespace vlnoskop
