/*
 * Plays scripted keys to MainMenu and RunProgram and checks the screen, the cursor and the
 * recorded events. When the script runs out, the console throws KeysExhausted, which is how a test
 * stops a menu that is still waiting for a key and looks at the screen it drew. Events keep the
 * order of keys, beeps and delays, with the cursor's state at that moment.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/kamenicky.h"
#include "platform/scripted_console.h"
#include "shell/program.h"

namespace vlnoskop {
namespace {

// A border row is 79 characters, 1 + 77 + 1, so column 80 stays free. The other full rows keep the
// same width, for example 1 + 15 + 48 + 14 + 1 for row 5.
std::string Border() {
  return "*" + std::string(77, ' ') + "*";
}

// The menu screen as the user sees it (trailing blanks removed), row by row.
std::vector<std::string> ExpectedMenu() {
  const std::string row5 =
      "*" + std::string(15, ' ') + std::string(48, '*') + std::string(14, ' ') + "*";
  const std::string row6 =
      "*" + std::string(12, ' ') + std::string(54, '*') + std::string(11, ' ') + "*";
  const std::string row7 =
      "*" + std::string(12, ' ') + "**" + std::string(50, ' ') + "**" + std::string(11, ' ') + "*";
  std::string bottom;
  // Forty stars with 39 blanks between them make 79 characters, with the stars in the odd columns.
  for (int i = 0; i < 40; ++i) bottom += i == 0 ? "*" : " *";
  return {
      "",  // row 1 is checked on its own
      Border(),
      Border(),
      Border(),
      row5,
      row6,
      row7,
      "*           ****      ***       V L N O S K O P       ***       ****          *",
      row7,
      row6,
      row5,
      Border(),
      Border(),
      Border(),
      "*                          ( A )  -  VLNOSKOP.                                *",
      Border(),
      "*                          ( B )  -  ZISŤOVANIE PARTNEROV.                    *",
      Border(),
      "*                          ( C )  -  KONIEC.                                  *",
      Border(),
      Border(),
      "*                           ???   -                                           *",
      Border(),
      Border(),
      bottom,
  };
}

TEST(MainMenu, ScreenMatchesTheMenuTableRowByRow) {
  ScriptedConsole console;
  console.Screen().SetTextColour(kYellow);
  console.Screen().SetBackground(kBlue);
  EXPECT_THROW(MainMenu(console), KeysExhausted);
  const TextScreen& s = console.Screen();
  const auto expected = ExpectedMenu();
  for (int row = 2; row <= 25; ++row) {
    EXPECT_EQ(s.RowText(row), expected[row - 1]) << "row " << row << "\n" << s.Dump();
    // RowText drops trailing blanks, so column 80 is looked at separately. A character written
    // there on row 25 would scroll the whole menu up.
    EXPECT_EQ(s.At(80, row).ch, ' ') << "column 80 stays empty, row " << row;
  }
  EXPECT_EQ(s.At(1, 1).attr, 0x1E) << "yellow on blue";
  // The cursor waits where the answer is echoed, two blanks after the dash that stands in column
  // 35.
  EXPECT_EQ(s.WhereX(), 38);
  EXPECT_EQ(s.WhereY(), 22);
  EXPECT_TRUE(s.CursorVisible());
}

TEST(MainMenu, TopBorderFramesACentredCreditOfAtMost27Characters) {
  ScriptedConsole console;
  EXPECT_THROW(MainMenu(console), KeysExhausted);
  // RowBytes gives one byte per column with the trailing blanks, so an index is the column less
  // one. In UTF-8 an accented letter would shift the columns after it.
  const std::string row = console.Screen().RowBytes(1);
  for (int col = 1; col <= 25; ++col) {
    EXPECT_EQ(row[col - 1], col % 2 ? '*' : ' ') << "column " << col;
  }
  for (int col = 55; col <= 79; ++col) {
    EXPECT_EQ(row[col - 1], col % 2 ? '*' : ' ') << "column " << col;
  }
  EXPECT_EQ(row[79], ' ');
  // These are columns 26 to 54. Limiting the credit to positions 1 to 27 leaves at least one blank
  // on either side of it.
  const std::string middle = row.substr(25, 29);
  const auto first = middle.find_first_not_of(' ');
  const auto last = middle.find_last_not_of(' ');
  ASSERT_NE(first, std::string::npos);
  EXPECT_GE(first, 1u);
  EXPECT_LE(last, 27u);
  EXPECT_LE(last - first + 1, 27u);
  // Compares the blanks on the left, first, with those on the right, 28 - last. A credit of 10
  // characters at positions 9 to 18 has 9 and 10, which passes. The smaller is taken from the
  // larger because the numbers are unsigned and would wrap below zero.
  EXPECT_LE(first > 28 - last ? first - (28 - last) : (28 - last) - first, 1u) << "centred";
}

TEST(MainMenu, IgnoresOtherKeysWithoutEchoOrBeep) {
  // x, a digit, Enter, Escape and F1 (two keys) change nothing; then b.
  ScriptedConsole console(std::string("x7\r\x1b\0\x3b", 6) + "b");
  EXPECT_EQ(MainMenu(console), MenuItem::kPartner);
  EXPECT_EQ(console.BeepCount(), 1);
  EXPECT_EQ(console.Screen().RowText(22).substr(0, 38), "*                           ???   -  B");
  // Each ignored key is read and leaves no other event; the only beep and delay follow the b, key
  // 98.
  EXPECT_EQ(console.EventTrace(),
            "key:120 key:55 key:13 key:27 key:0 key:59 key:98 beep delay:300");
}

TEST(MainMenu, EchoesTheCapitalLetterAfterHidingTheCursorAndBeeping) {
  const struct {
    const char* key;
    MenuItem item;
  } cases[] = {{"a", MenuItem::kBiorhythm}, {"A", MenuItem::kBiorhythm}, {"b", MenuItem::kPartner},
               {"B", MenuItem::kPartner},   {"c", MenuItem::kQuit},      {"C", MenuItem::kQuit}};
  for (const auto& [key, item] : cases) {
    ScriptedConsole console(key);
    EXPECT_EQ(MainMenu(console), item) << key;
    // Clearing bit 0x20 gives the capital letter: 0x61 becomes 0x41, and a capital stays as it is.
    EXPECT_EQ(console.Screen().At(38, 22).ch, static_cast<std::uint8_t>(key[0] & ~0x20)) << key;
    const auto& events = console.Events();
    ASSERT_EQ(events.size(), 3u);
    // the beep comes with the cursor already hidden and before the echo
    EXPECT_EQ(events[1].kind, ScriptedConsole::Event::kBeep);
    EXPECT_FALSE(events[1].cursor_visible);
    EXPECT_EQ(events[1].col, 38);
    EXPECT_EQ(events[2].kind, ScriptedConsole::Event::kDelay);
    EXPECT_EQ(events[2].value, 300);
    // The column has gone from 38 at the beep to 39 at the delay, so the echo came between them.
    EXPECT_EQ(events[2].col, 39);
  }
}

TEST(RunProgram, QuitWithCRestoresWhiteOnBlackClearsAndShowsCursor) {
  ScriptedConsole console("c");
  EXPECT_EQ(RunProgram(console), 1);
  const TextScreen& s = console.Screen();
  EXPECT_TRUE(s.CursorVisible());
  EXPECT_EQ(s.WhereX(), 1);
  EXPECT_EQ(s.WhereY(), 1);
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(s.RowText(row), "");
    // 0x0F is white, 15, on black, 0; the attribute is checked too, since a cleared row reads as
    // empty in any colours.
    EXPECT_EQ(s.At(1, row).attr, 0x0F);
  }
}

TEST(RunProgram, StartsInYellowOnBlue) {
  ScriptedConsole console;
  EXPECT_THROW(RunProgram(console), KeysExhausted);
  EXPECT_EQ(console.Screen().At(40, 13).attr, 0x1E);
}

}  // namespace
}  // namespace vlnoskop
