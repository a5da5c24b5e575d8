#include "terminal/paint.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>

#include "platform/kamenicky.h"

namespace vlnoskop {
namespace {

TextScreen YellowOnBlue() {
  TextScreen s;
  s.SetTextColour(kYellow);
  s.SetBackground(kBlue);
  s.Clear();
  return s;
}

TEST(DiffScreens, NothingPaintedYetPaintsEveryCell) {
  const TextScreen s = YellowOnBlue();
  const auto runs = DiffScreens(nullptr, s);
  ASSERT_EQ(runs.size(), 25u);
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(runs[row - 1], (PaintRun{row, 1, 0x1E, std::string(80, ' ')}));
  }
}

TEST(DiffScreens, AnUnchangedScreenPaintsNothing) {
  TextScreen s = YellowOnBlue();
  s.Write("Napíš dátum"_kam);
  const TextScreen copy = s;
  EXPECT_TRUE(DiffScreens(&copy, s).empty());
}

TEST(DiffScreens, OnlyChangedCellsInRuns) {
  const TextScreen before = YellowOnBlue();
  TextScreen after = before;
  after.GotoXY(38, 22);
  after.Write("A");
  after.GotoXY(5, 3);
  after.Write("xy");
  after.GotoXY(9, 3);
  after.Write("z");
  // A blank written over a blank in the same colours is no change.
  after.GotoXY(20, 3);
  after.Write(" ");
  const auto runs = DiffScreens(&before, after);
  const std::vector<PaintRun> expected = {
      {3, 5, 0x1E, "xy"},
      {3, 9, 0x1E, "z"},
      {22, 38, 0x1E, "A"},
  };
  EXPECT_EQ(runs, expected);
}

TEST(DiffScreens, AColourChangeIsAChangeAndSplitsRuns) {
  const TextScreen before = YellowOnBlue();
  TextScreen after = before;
  after.GotoXY(1, 1);
  after.SetTextColour(kWhite);
  after.Write("  ");  // same blanks, another colour
  after.SetTextColour(kLightRed);
  after.Write("ab");
  const std::vector<PaintRun> expected = {
      {1, 1, 0x1F, "  "},
      {1, 3, 0x1C, "ab"},
  };
  EXPECT_EQ(DiffScreens(&before, after), expected);
}

TEST(DiffScreens, RunsEndAtTheRowEndAndReachTheLastCell) {
  const TextScreen before = YellowOnBlue();
  TextScreen after = before;
  after.GotoXY(79, 24);
  after.Write("ab");  // columns 79 and 80 of row 24; the cursor wraps
  after.Write("c");   // column 1 of row 25
  after.GotoXY(80, 25);
  after.WriteChar('*');  // the bottom-right cell: the screen scrolls up
  const auto runs = DiffScreens(&before, after);
  ASSERT_FALSE(runs.empty());
  for (const PaintRun& r : runs) {
    EXPECT_LE(r.col - 1 + static_cast<int>(r.kam.size()), 80) << r.row << "," << r.col;
  }
  // After the scroll, row 23 holds "ab" at 79..80 and row 24 "c" and "*".
  EXPECT_EQ(after.At(79, 23).ch, 'a');
  const std::vector<PaintRun> expected = {
      {23, 79, 0x1E, "ab"},
      {24, 1, 0x1E, "c"},
      {24, 80, 0x1E, "*"},
  };
  EXPECT_EQ(runs, expected);
}

TEST(DisplayText, PcGlyphsForControlBytesAndCodePageLetters) {
  EXPECT_EQ(DisplayText(std::string("\0\x01\x7f", 3)), std::wstring(L" \u263A\u2302"));
  EXPECT_EQ(DisplayText("Žena"_kam), std::wstring(L"Žena"));
}

TEST(DisplayText, EveryByteTakesExactlyOneCell) {
  // A glyph two cells wide (or none) would shift the rest of its row.
  const char* old = std::setlocale(LC_CTYPE, nullptr);
  const std::string saved = old != nullptr ? old : "C";
  ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
  for (int b = 0; b < 256; ++b) {
    const std::wstring glyph = DisplayText(std::string(1, static_cast<char>(b)));
    ASSERT_EQ(glyph.size(), 1u);
    EXPECT_EQ(wcwidth(glyph[0]), 1)
        << "byte " << b << " U+" << std::hex << static_cast<int>(glyph[0]);
  }
  std::setlocale(LC_CTYPE, saved.c_str());
}

}  // namespace
}  // namespace vlnoskop
