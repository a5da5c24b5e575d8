/*
 * Drives a TextScreen through its write, cursor and colour calls and checks the outcome by reading
 * back cells, rows and the cursor position. Columns run from 1 to 80 and rows from 1 to 25. Every
 * test builds its own screen, so nothing carries over between tests, but inside a test each
 * expectation rests on the writes before it.
 */
#include "platform/text_screen.h"

#include <gtest/gtest.h>

#include "platform/kamenicky.h"

namespace vlnoskop {
namespace {

TEST(TextScreen, WritingIntoColumn80MovesToNextRowAtOnce) {
  TextScreen s;
  s.GotoXY(79, 3);
  s.Write("ab");
  // The 'a' fills column 79 and the 'b' column 80; the cursor must then already stand on row 4,
  // with no wrap left pending for the next character.
  EXPECT_EQ(s.At(80, 3).ch, 'b');
  EXPECT_EQ(s.WhereX(), 1);
  EXPECT_EQ(s.WhereY(), 4);
}

TEST(TextScreen, EightyCharacterLineWithLineEndLeavesEmptyRow) {
  TextScreen s;
  // The 80th 'x' wraps to row 2 by itself, then the line end moves on to row 3, so row 2 stays
  // empty.
  s.WriteLn(std::string(80, 'x'));
  s.WriteLn("y");
  EXPECT_EQ(s.RowText(2), "");
  EXPECT_EQ(s.RowText(3), "y");
}

TEST(TextScreen, LineEndOnLastRowScrollsUp) {
  TextScreen s;
  s.GotoXY(1, 1);
  s.Write("top");
  s.GotoXY(1, 25);
  s.Write("bottom");
  s.WriteLn();
  EXPECT_EQ(s.RowText(1), "");
  EXPECT_EQ(s.RowText(24), "bottom");
  EXPECT_EQ(s.RowText(25), "");
  EXPECT_EQ(s.WhereY(), 25);
}

TEST(TextScreen, WrapOnLastRowScrollsUp) {
  TextScreen s;
  s.GotoXY(80, 25);
  s.Write("z");
  // Written on row 25, read on row 24: the wrap scrolled the screen after the character was
  // stored.
  EXPECT_EQ(s.At(80, 24).ch, 'z');
  EXPECT_EQ(s.WhereX(), 1);
  EXPECT_EQ(s.WhereY(), 25);
}

TEST(TextScreen, Writing79CharactersOnRow25DoesNotScroll) {
  TextScreen s;
  s.GotoXY(1, 25);
  s.Write(std::string(79, '*'));
  EXPECT_EQ(s.At(79, 25).ch, '*');
  EXPECT_EQ(s.WhereX(), 80);
}

TEST(TextScreen, BackspaceMovesLeftWithoutErasing) {
  TextScreen s;
  s.Write("ab\b");
  EXPECT_EQ(s.WhereX(), 2);
  EXPECT_EQ(s.At(2, 1).ch, 'b');
  // From every column of interest: the first stays, the second reaches the
  // first, the last goes one left; the row never changes.
  struct Case {
    int from_col;
    int to_col;
  };
  for (const Case c : {Case{1, 1}, Case{2, 1}, Case{3, 2}, Case{80, 79}}) {
    s.GotoXY(c.from_col, 7);
    s.Write("\b");
    EXPECT_EQ(s.WhereX(), c.to_col) << "from column " << c.from_col;
    EXPECT_EQ(s.WhereY(), 7) << "from column " << c.from_col;
  }
}

TEST(TextScreen, CarriageReturnAndLineFeed) {
  TextScreen s;
  s.Write("abc\r");
  EXPECT_EQ(s.WhereX(), 1);
  EXPECT_EQ(s.WhereY(), 1);
  // A line feed alone keeps the column, here 5; only a carriage return goes back to column 1.
  s.GotoXY(5, 2);
  s.Write("\n");
  EXPECT_EQ(s.WhereX(), 5);
  EXPECT_EQ(s.WhereY(), 3);
}

TEST(TextScreen, BellCountsAndDoesNotMove) {
  TextScreen s;
  s.Write("a\a");
  EXPECT_EQ(s.BellCount(), 1);
  EXPECT_EQ(s.WhereX(), 2);
  EXPECT_EQ(s.At(2, 1).ch, ' ');
}

TEST(TextScreen, ClearFillsBlanksInCurrentColoursAndHomes) {
  TextScreen s;
  s.Write("xyz");
  s.SetTextColour(kYellow);
  s.SetBackground(kBlue);
  s.Clear();
  EXPECT_EQ(s.WhereX(), 1);
  EXPECT_EQ(s.WhereY(), 1);
  for (int row : {1, 13, 25}) {
    for (int col : {1, 40, 80}) {
      // The attribute holds the background in its high four bits and the text colour in the low
      // four: blue 1 and yellow 14 give 0x1E.
      EXPECT_EQ(s.At(col, row), (Cell{' ', 0x1E}));
    }
  }
}

TEST(TextScreen, GotoXYAndColours) {
  TextScreen s;
  s.SetTextColour(kWhite);
  s.SetBackground(kRed);
  s.GotoXY(10, 5);
  s.Write("Q");
  EXPECT_EQ(s.At(10, 5), (Cell{'Q', 0x4F}));
  s.GotoXY(81, 5);  // outside: ignored
  EXPECT_EQ(s.WhereX(), 11);
}

// Only the cursor routines show or hide the cursor: clearing, writing,
// scrolling and moving keep what they set.
TEST(TextScreen, CursorVisibilityIsKeptByClearingWritingAndScrolling) {
  TextScreen fresh;
  EXPECT_TRUE(fresh.CursorVisible()) << "a new screen shows its cursor";
  // Both settings are tried, so a call that forced the cursor either on or off would be caught.
  for (bool visible : {false, true}) {
    TextScreen s;
    s.SetCursorVisible(visible);
    s.Clear();
    s.GotoXY(80, 25);
    s.Write("ab\r\n\a");  // wraps and scrolls on the last row
    s.WriteLn("c");
    EXPECT_EQ(s.CursorVisible(), visible);
  }
}

TEST(TextScreen, ControlBytesShowAsPcGlyphsAndNulAsBlank) {
  TextScreen s;
  // The length is given because the literal holds a NUL, at which the string would otherwise end
  // after one byte.
  s.Write(std::string("\x01\x00\x1b\x7f", 4));
  s.Write("x");
  EXPECT_EQ(s.RowText(1), "☺ ←⌂x");
}

}  // namespace
}  // namespace vlnoskop
