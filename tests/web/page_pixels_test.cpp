// The web page's pixels and names, natively: what the canvas shows of the
// text screen and the chart, the text mirror, and the names of the downloads.
#include "web/page_pixels.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/kamenicky.h"
#include "web/text_font.h"

namespace vlnoskop {
namespace {

Rgb PixelAt(const RgbaPixels& rgba, int width, int x, int y) {
  const std::size_t i = (std::size_t(y) * width + x) * 4;
  EXPECT_EQ(rgba[i + 3], 0xFF) << "not opaque at " << x << "," << y;
  return Rgb{rgba[i], rgba[i + 1], rgba[i + 2]};
}

// Each glyph pixel of the cell in the text colour, every other one in the
// background, at the cell's place: the corners of the screen catch a wrong
// stride or offset.
TEST(PaintTextScreen, CellsInTheirColoursAtTheirPlaces) {
  TextScreen screen;
  screen.SetTextColour(kYellow);
  screen.SetBackground(kBlue);
  screen.Clear();
  screen.GotoXY(1, 1);
  screen.Write("Ž"_kam);
  screen.SetTextColour(kLightRed);
  screen.SetBackground(kBlack);
  screen.GotoXY(80, 25);
  screen.WriteChar('#');  // the last cell (it scrolls the screen: check after)
  RgbaPixels rgba;
  PaintTextScreen(screen, rgba);
  ASSERT_EQ(rgba.size(), std::size_t{640} * 400 * 4);

  struct Case {
    int col, row;
    std::uint8_t byte;
    Colour fg, bg;
  };
  // The write into column 80 of row 25 scrolled the screen up by one row.
  const Case cases[] = {
      {80, 24, '#', kLightRed, kBlack},
      {1, 25, ' ', kLightRed, kBlack},  // the new row, cleared in the current colours
      {40, 12, ' ', kYellow, kBlue},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(screen.At(c.col, c.row).ch, c.byte) << c.col << "," << c.row;
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 8; ++x) {
        const bool set = (kTextFont8x16[c.byte][y] & (0x80 >> x)) != 0;
        const Rgb want = kVgaPalette[set ? c.fg : c.bg];
        ASSERT_EQ(PixelAt(rgba, 640, (c.col - 1) * 8 + x, (c.row - 1) * 16 + y), want)
            << "cell " << c.col << "," << c.row << " pixel " << x << "," << y;
      }
    }
  }
}

// Every Slovak letter has a glyph of its own, not its base letter's and not
// the blank: the generator found it in the font.
TEST(TextFont, SlovakLettersHaveTheirOwnGlyphs) {
  const std::string letters = "áäčďéíĺľňóôŕšťúýžÁÄČĎÉÍĹĽŇÓÔŔŠŤÚÝŽ";
  const std::string bases = "aacdeillnoorstuyzAACDEILLNOORSTUYZ";
  const std::string kam = Utf8ToKam(letters);
  ASSERT_EQ(kam.size(), bases.size());
  const auto glyph = [](std::uint8_t b) {
    return std::string(reinterpret_cast<const char*>(kTextFont8x16[b]), 16);
  };
  for (std::size_t i = 0; i < kam.size(); ++i) {
    const auto b = static_cast<std::uint8_t>(kam[i]);
    EXPECT_NE(glyph(b), glyph(' ')) << KamToUtf8(kam.substr(i, 1));
    EXPECT_NE(glyph(b), glyph(static_cast<std::uint8_t>(bases[i]))) << KamToUtf8(kam.substr(i, 1));
  }
}

TEST(PaintSurface, PixelsInTheVgaPalette) {
  Surface page;
  page.PutPixel(0, 0, kLightGreen);
  page.PutPixel(639, 479, kWhite);
  page.PutPixel(320, 200, kLightBlue);
  RgbaPixels rgba;
  PaintSurface(page, rgba);
  ASSERT_EQ(rgba.size(), std::size_t{640} * 480 * 4);
  EXPECT_EQ(PixelAt(rgba, 640, 0, 0), kVgaPalette[kLightGreen]);
  EXPECT_EQ(PixelAt(rgba, 640, 639, 479), kVgaPalette[kWhite]);
  EXPECT_EQ(PixelAt(rgba, 640, 320, 200), kVgaPalette[kLightBlue]);
  EXPECT_EQ(PixelAt(rgba, 640, 1, 0), kVgaPalette[kBlack]);
}

TEST(MirrorText, TwentyFiveRowsAsTheScreenShowsThem) {
  TextScreen screen;
  screen.Clear();
  screen.GotoXY(3, 2);
  screen.Write("Napíš dátum   "_kam);
  screen.GotoXY(1, 25);
  screen.Write("koniec");
  const std::string text = MirrorText(screen);
  std::string expected = "\n  Napíš dátum" + std::string(23, '\n') + "koniec";
  EXPECT_EQ(text, expected);
}

TEST(ShowRunEndReport, TheReportOnAClearedWhiteOnBlackScreen) {
  TextScreen screen;
  screen.SetTextColour(kYellow);
  screen.SetBackground(kBlue);
  screen.Clear();
  screen.GotoXY(10, 20);
  screen.Write("Napíš meno súboru : "_kam);
  ShowRunEndReport(screen, "Runtime error 101 at 0001:0A2F.");
  EXPECT_EQ(screen.RowText(1), "Runtime error 101 at 0001:0A2F.");
  for (int row = 2; row <= 25; ++row) EXPECT_EQ(screen.RowText(row), "") << row;
  EXPECT_EQ(screen.At(80, 25).attr, (kBlack << 4) | kLightGray);
  EXPECT_EQ(screen.At(1, 1).attr, (kBlack << 4) | kLightGray);
  EXPECT_FALSE(screen.CursorVisible());
}

// A paint changes only the cells that changed: the block returned holds
// exactly them, the pixels outside it stay as they were, and the pixels in
// it are those of a whole paint of the new screen.
TEST(PaintChangedCells, OnlyTheChangedCellsAndTheirBlock) {
  TextScreen before;
  before.SetTextColour(kYellow);
  before.SetBackground(kBlue);
  before.Clear();
  RgbaPixels rgba;
  EXPECT_EQ(PaintChangedCells(before, nullptr, rgba), (CellRect{1, 1, 80, 25}));
  ASSERT_EQ(rgba.size(), std::size_t{640} * 400 * 4);

  struct Case {
    const char* what;
    void (*change)(TextScreen&);
    CellRect block;
  };
  const Case cases[] = {
      {"nothing", [](TextScreen&) {}, CellRect{}},
      {"the cursor alone", [](TextScreen& s) { s.GotoXY(40, 12); }, CellRect{}},
      {"one letter",
       [](TextScreen& s) {
         s.GotoXY(7, 3);
         s.Write("Ž"_kam);
       },
       CellRect{7, 3, 7, 3}},
      {"a colour alone",
       [](TextScreen& s) {
         s.SetTextColour(kLightRed);
         s.GotoXY(1, 25);
         s.Write(" ");
       },
       CellRect{1, 25, 1, 25}},
      {"two far cells",
       [](TextScreen& s) {
         s.GotoXY(79, 2);
         s.Write("a");
         s.GotoXY(3, 20);
         s.Write("b");
       },
       CellRect{3, 2, 79, 20}},
  };
  for (const Case& c : cases) {
    TextScreen after = before;
    c.change(after);
    RgbaPixels painted = rgba;
    const std::uint8_t* buffer = painted.data();
    EXPECT_EQ(PaintChangedCells(after, &before, painted), c.block) << c.what;
    EXPECT_EQ(painted.data(), buffer) << c.what << ": the buffer was made anew";
    RgbaPixels whole;
    PaintTextScreen(after, whole);
    for (int y = 0; y < 400; ++y) {
      for (int x = 0; x < 640; ++x) {
        const int col = x / 8 + 1, row = y / 16 + 1;
        const bool inside = !c.block.Empty() && col >= c.block.first_col &&
                            col <= c.block.last_col && row >= c.block.first_row &&
                            row <= c.block.last_row;
        const std::size_t i = (std::size_t(y) * 640 + x) * 4;
        const bool changed = after.At(col, row) != before.At(col, row);
        // Changed cells are in the block and painted anew; the others keep
        // the old pixels.
        if (changed) {
          ASSERT_TRUE(inside) << c.what << " " << col << "," << row;
        }
        const RgbaPixels& want = changed ? whole : rgba;
        ASSERT_EQ(std::memcmp(&painted[i], &want[i], 4), 0) << c.what << " pixel " << x << "," << y;
      }
    }
  }
}

// Only a whole text canvas is painted in part: a buffer of another size is
// painted whole, whatever the screen before.
TEST(PaintChangedCells, AWrongSizedBufferIsPaintedWhole) {
  TextScreen screen;
  screen.Clear();
  RgbaPixels rgba(16, 0);
  EXPECT_EQ(PaintChangedCells(screen, &screen, rgba), (CellRect{1, 1, 80, 25}));
  EXPECT_EQ(rgba.size(), std::size_t{640} * 400 * 4);
}

TEST(DownloadNames, TheTypedNameWithoutFoldersAndItsUtf8Copy) {
  struct Case {
    std::string typed, download, copy;
  };
  const Case cases[] = {
      {"vysledky.txt", "vysledky.txt", "vysledky.utf8.txt"},
      {"výsledky.txt", "výsledky.txt", "výsledky.utf8.txt"},
      {"a/b/partneri.txt", "partneri.txt", "partneri.utf8.txt"},
      {"C:\\DOS\\VYSL.TXT", "VYSL.TXT", "VYSL.utf8.TXT"},
      {"bez_pripony", "bez_pripony", "bez_pripony.utf8.txt"},
      {".skryty", ".skryty", ".skryty.utf8.txt"},
      {"a.b.c", "a.b.c", "a.b.utf8.c"},
      // Names with no usable base say what the file holds.
      {"dir/", "výsledky.txt", "výsledky.utf8.txt"},
      {"..", "výsledky.txt", "výsledky.utf8.txt"},
      {"a/..", "výsledky.txt", "výsledky.utf8.txt"},
      {"   ", "výsledky.txt", "výsledky.utf8.txt"},
      {"", "výsledky.txt", "výsledky.utf8.txt"},
      {". .", "výsledky.txt", "výsledky.utf8.txt"},
      // Blanks around a name and dots after it go; blanks inside stay.
      {"  moje vysledky.txt  ", "moje vysledky.txt", "moje vysledky.utf8.txt"},
      {"vysledky.", "vysledky", "vysledky.utf8.txt"},
      {"dir\\ a.txt", "a.txt", "a.utf8.txt"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DownloadName(c.typed), c.download) << '"' << c.typed << '"';
    EXPECT_EQ(Utf8CopyName(c.typed), c.copy) << '"' << c.typed << '"';
  }
}

// A file still being written is offered as a part, never under the name of
// the whole file.
TEST(DownloadNames, AFileBeingWrittenSaysItIsNotComplete) {
  struct Case {
    std::string typed, download, copy;
  };
  const Case cases[] = {
      {"vysledky.txt", "vysledky (neúplný).txt", "vysledky (neúplný).utf8.txt"},
      {"a/bez_pripony", "bez_pripony (neúplný)", "bez_pripony (neúplný).utf8.txt"},
      {".skryty", ".skryty (neúplný)", ".skryty (neúplný).utf8.txt"},
      {"dir/", "výsledky (neúplný).txt", "výsledky (neúplný).utf8.txt"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DownloadName(c.typed, /*complete=*/false), c.download) << c.typed;
    EXPECT_EQ(Utf8CopyName(c.typed, /*complete=*/false), c.copy) << c.typed;
  }
}

}  // namespace
}  // namespace vlnoskop
