// The surface's text: the 8 x 8 bitmap font by Kamenický byte, the stroked
// font, the fallback between them, and clipping.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>

#include "platform/font_bitmap.h"
#include "platform/font_stroked.h"
#include "platform/kamenicky.h"
#include "platform/surface.h"

namespace vlnoskop {
namespace {

// Counts the pixels whose colour index is not 0, so text drawn in colour 0 would count as nothing.
int LitCount(const Surface& s) {
  int n = 0;
  for (auto p : s.Pixels()) n += p != 0;
  return n;
}

TEST(BitmapFont, GlyphPixelsAreDrawnAtEverySize) {
  for (int size : {1, 2, 3}) {
    Surface s;
    s.SetColour(12);
    s.SetFont(SurfaceFont::kBitmap8x8, size);
    s.Text(100, 50, "AÝ"_kam);
    // The string literal goes through the Kamenický conversion while the bytes are spelled out by
    // hand, so a wrong code for Ý fails here as well as a wrong glyph.
    const std::uint8_t bytes[] = {'A', 0x9D};
    for (int ch = 0; ch < 2; ++ch) {
      const auto& glyph = kBitmapFont8x8[bytes[ch]];
      for (int y = 0; y < 8 * size; ++y) {
        for (int x = 0; x < 8 * size; ++x) {
          // Bit 7 of a row is its leftmost pixel. Dividing by size maps each size x size block
          // back to one font pixel: at size 3, x = 7 gives column 2, mask 0x20.
          const bool set = glyph[y / size] & (0x80 >> (x / size));
          EXPECT_EQ(s.Pixel(100 + 8 * size * ch + x, 50 + y), set ? 12 : 0)
              << "size " << size << " char " << ch << " at " << x << "," << y;
        }
      }
    }
    ASSERT_EQ(s.Texts().size(), 1u);
    EXPECT_EQ(s.Texts()[0].width_px, 16 * size);
    EXPECT_EQ(s.Texts()[0].height_px, 8 * size);
    EXPECT_EQ(s.Texts()[0].colour, 12);
  }
}

TEST(BitmapFont, EveryLetterOfTheCodePageHasItsOwnGlyph) {
  // Letters (ASCII and the accented ones of the code page) must all look
  // different and not be blank: a byte mapped to the wrong character, or to
  // none, would repeat or empty a glyph.
  std::set<std::string> seen;
  int letters = 0;
  for (int b = 0x20; b < 0x100; ++b) {
    const char32_t cp = KamToUnicode(static_cast<std::uint8_t>(b));
    // The accented range runs from U+00C0 to U+017F; the multiplication and division signs
    // (U+00D7, U+00F7) lie inside it but are no letters.
    const bool letter = (cp >= U'A' && cp <= U'Z') || (cp >= U'a' && cp <= U'z') ||
                        (cp >= 0xC0 && cp <= 0x17F && cp != 0xD7 && cp != 0xF7);
    if (!letter) continue;
    ++letters;
    const auto& g = kBitmapFont8x8[b];
    // The length 8 is passed because a glyph may hold zero rows, which would end a C string early.
    const std::string rows(reinterpret_cast<const char*>(g), 8);
    EXPECT_NE(rows, std::string(8, '\0')) << "byte " << b;
    EXPECT_TRUE(seen.insert(rows).second) << "byte " << b << " repeats a glyph";
  }
  // Guards the loop itself: if the conversion recognised few letters, the checks above would pass
  // while testing almost nothing. It asks for the 52 ASCII letters and more than 40 accented ones.
  EXPECT_GT(letters, 52 + 40);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(kBitmapFont8x8[' ']), 8),
            std::string(8, '\0'));
}

// The signs infinity, intersection and identical-to, which the console font
// lacks, are drawn: not blank, not one shared replacement glyph.
TEST(BitmapFont, TheSignsTheConsoleFontLacksAreDrawn) {
  const std::uint8_t signs[] = {0xEC, 0xEF, 0xF0};
  std::set<std::string> seen;
  for (const std::uint8_t b : signs) {
    const std::string rows(reinterpret_cast<const char*>(kBitmapFont8x8[b]), 8);
    EXPECT_NE(rows, std::string(8, '\0')) << "byte " << int(b);
    EXPECT_TRUE(seen.insert(rows).second) << "byte " << int(b) << " repeats a glyph";
  }
}

TEST(BitmapFont, OnlyTheGlyphIsDrawnTheBackgroundStays) {
  Surface s;
  for (int y = 0; y < 8; ++y) {
    // A background other than 0 shows the difference between leaving unset pixels alone and
    // painting them with 0.
    for (int x = 0; x < 8; ++x) s.PutPixel(x, y, 4);
  }
  s.SetColour(15);
  s.Text(0, 0, "I");
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const bool set = kBitmapFont8x8['I'][y] & (0x80 >> x);
      EXPECT_EQ(s.Pixel(x, y), set ? 15 : 4);
    }
  }
}

TEST(SurfaceText, TextsOffTheSurfaceAreClipped) {
  struct Case {
    int x, y;
    SurfaceFont font;
    int size;
  };
  // Positions and sizes at the ends of int would overflow if glyph offsets were added or scaled in
  // plain int. Without the stroked font, its cases run through the bitmap fallback instead.
  const Case cases[] = {
      {-4, -4, SurfaceFont::kBitmap8x8, 1},
      {636, 476, SurfaceFont::kBitmap8x8, 2},
      {INT_MAX, INT_MAX, SurfaceFont::kBitmap8x8, 3},
      {INT_MIN, INT_MIN, SurfaceFont::kBitmap8x8, 1},
      {-20, 470, SurfaceFont::kStroked, 5},
      {630, -5, SurfaceFont::kStroked, 5},
      {INT_MAX, 10, SurfaceFont::kStroked, 5},
      {INT_MIN, INT_MIN, SurfaceFont::kStroked, 5},
      {0, 0, SurfaceFont::kStroked, INT_MAX},
      {0, 0, SurfaceFont::kBitmap8x8, 1000},
  };
  for (const auto& c : cases) {
    Surface s;
    s.SetFont(c.font, c.size);
    s.Text(c.x, c.y, "15.11. ŽĽ"_kam);
    // A text is recorded even when none of it lands on the surface; its width must not have
    // wrapped to a negative number.
    ASSERT_EQ(s.Texts().size(), 1u);
    EXPECT_GE(s.Texts()[0].width_px, 0);
  }
  // Half a glyph at the right edge: only the visible half is drawn.
  Surface edge, whole;
  // The glyph would span x = 636 to 643, so only its columns 0 to 3 fit. No font is set, which
  // relies on a fresh surface using the 8 x 8 font.
  edge.Text(636, 0, "H");
  whole.Text(0, 0, "H");
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 4; ++x) EXPECT_EQ(edge.Pixel(636 + x, y), whole.Pixel(x, y));
  }
}

TEST(StrokedFont, DigitsAreElevenPixelsHighAtSizeFive) {
  if (!kStrokedFontAvailable) GTEST_SKIP() << "built without the stroked font";
  for (char digit = '0'; digit <= '9'; ++digit) {
    Surface s;
    s.SetColour(14);
    s.SetFont(SurfaceFont::kStroked, 5);
    s.Text(100, 200, std::string(1, digit));
    // The limits start beyond any pixel, so a digit that draws nothing leaves min_y at 1000 and
    // fails.
    int min_y = 1000, max_y = -1, min_x = 1000, max_x = -1;
    for (int y = 0; y < Surface::kHeight; ++y) {
      for (int x = 0; x < Surface::kWidth; ++x) {
        if (s.Pixel(x, y) == 0) continue;
        EXPECT_EQ(s.Pixel(x, y), 14);
        min_y = std::min(min_y, y);
        max_y = std::max(max_y, y);
        min_x = std::min(min_x, x);
        max_x = std::max(max_x, x);
      }
    }
    EXPECT_EQ(min_y, 200) << digit;
    // Both end rows count: 200 to 210 is 11 rows, the height recorded below.
    EXPECT_EQ(max_y, 210) << digit;
    EXPECT_GE(min_x, 100) << digit;
    EXPECT_LE(max_x, 100 + s.Texts()[0].width_px) << digit;
    EXPECT_EQ(s.Texts()[0].height_px, 11) << digit;
  }
}

TEST(StrokedFont, SizeScalesTheGlyphs) {
  if (!kStrokedFontAvailable) GTEST_SKIP() << "built without the stroked font";
  Surface small, big;
  small.SetFont(SurfaceFont::kStroked, 5);
  big.SetFont(SurfaceFont::kStroked, 10);
  small.Text(10, 10, "4.4.");
  big.Text(10, 10, "4.4.");
  const SurfaceText& a = small.Texts()[0];
  const SurfaceText& b = big.Texts()[0];
  // One pixel of tolerance leaves room for rounding in the scaled widths.
  EXPECT_NEAR(b.width_px, 2 * a.width_px, 1);
  // The distance from first to last row doubles, not the row count: 10 + 1 at size 5 becomes 20 +
  // 1 at size 10.
  EXPECT_EQ(b.height_px, 21);
  EXPECT_GT(LitCount(big), LitCount(small));
  // A wider label is wider: "15.11." against "5.3.".
  Surface w;
  w.SetFont(SurfaceFont::kStroked, 5);
  w.Text(0, 0, "15.11.");
  w.Text(0, 50, "5.3.");
  EXPECT_GT(w.Texts()[0].width_px, w.Texts()[1].width_px);
}

TEST(StrokedFont, BytesWithoutAGlyphLeaveAGap) {
  if (!kStrokedFontAvailable) GTEST_SKIP() << "built without the stroked font";
  Surface with_gap, blank;
  with_gap.SetFont(SurfaceFont::kStroked, 5);
  blank.SetFont(SurfaceFont::kStroked, 5);
  with_gap.Text(0, 0, "1Ž1"_kam);
  blank.Text(0, 0, "1 1");
  // Equal surfaces mean that the second 1 stands at the same place, so the missing glyph advances
  // exactly as a space does.
  EXPECT_TRUE(with_gap == blank);
  EXPECT_EQ(with_gap.Texts()[0].width_px, blank.Texts()[0].width_px);
}

TEST(StrokedFont, FreshSurfaceHasItExactlyWhenTheBuildFoundIt) {
  Surface s;
  s.SetFont(SurfaceFont::kStroked, 5);
  s.Text(0, 0, "1");
  // The record names the font actually drawn with, not the one asked for, and its size changes
  // with it.
  EXPECT_EQ(s.Texts()[0].font,
            kStrokedFontAvailable ? SurfaceFont::kStroked : SurfaceFont::kBitmap8x8);
  EXPECT_EQ(s.Texts()[0].size, kStrokedFontAvailable ? 5 : 1);
}

TEST(StrokedFont, UnavailableFontFallsBackToTheBitmapFontAtSizeOne) {
  Surface fallback, bitmap;
  // Forces the fallback even in a build that has the stroked font, so this test needs no skip.
  fallback.SetStrokedFontAvailable(false);
  fallback.SetColour(14);
  fallback.SetFont(SurfaceFont::kStroked, 5);
  fallback.Text(26, 194, "5.3.");
  bitmap.SetColour(14);
  bitmap.Text(26, 194, "5.3.");
  EXPECT_TRUE(fallback == bitmap);
  // Two blank surfaces would also compare equal, so something must have been drawn.
  EXPECT_GT(LitCount(fallback), 0);
  ASSERT_EQ(fallback.Texts().size(), 1u);
  EXPECT_EQ(fallback.Texts()[0].font, SurfaceFont::kBitmap8x8);
  EXPECT_EQ(fallback.Texts()[0].size, 1);
  // Four characters of 8 pixels each.
  EXPECT_EQ(fallback.Texts()[0].width_px, 32);
  // The bitmap font at its size is not touched by the seam.
  fallback.SetFont(SurfaceFont::kBitmap8x8, 2);
  fallback.Text(0, 0, "A");
  EXPECT_EQ(fallback.Texts()[1].size, 2);
}

}  // namespace
}  // namespace vlnoskop
