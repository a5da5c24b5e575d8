// Presenting the page: scaling, sixel and PNG/kitty decoded back to the
// framebuffer, the Unicode cell view read back as a screen, and the golden
// files (the chart as PNG, the cells as bytes).
#include "terminal/chart_render.h"

#include <gtest/gtest.h>
#include <sixel.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "chart/chart_test_support.h"
#include "platform/font_stroked.h"
#include "platform/kamenicky.h"
#include "support/test_files.h"

namespace vlnoskop {
namespace {

using chart_test::DecodePalettePng;
using chart_test::DrawPage;
using chart_test::FifthOfMarchChart;

// ---- scaling ----------------------------------------------------------------

TEST(ScalePageToFit, KeepsTheAspectAndNeverEnlarges) {
  // The expected sizes fit a width cut to a whole pixel first and a height taken from that width.
  // For 641 x 479, 479 * 640 / 480 is 638.67, cut to 638, and three quarters of 638 is 478.5, cut
  // to 478. At 1 x 1 that would make the height 0, so 1 is expected: no side may vanish. A limit
  // of zero or less, even on one side only, gives the page at its own size.
  struct Case {
    int w, h, out_w, out_h;
  };
  const Case cases[] = {
      {0, 0, 640, 480},      {-5, 300, 640, 480},   {640, 480, 640, 480}, {1920, 1080, 640, 480},
      {320, 1000, 320, 240}, {1000, 240, 320, 240}, {641, 479, 638, 478}, {100, 75, 100, 75},
      {1, 1, 1, 1},          {3, 1000, 3, 2},
  };
  const Surface page = DrawPage(FifthOfMarchChart());
  for (const auto& c : cases) {
    const IndexedImage image = ScalePageToFit(page, c.w, c.h);
    EXPECT_EQ(image.width, c.out_w) << c.w << "x" << c.h;
    EXPECT_EQ(image.height, c.out_h) << c.w << "x" << c.h;
    EXPECT_EQ(image.pixels.size(), static_cast<std::size_t>(c.out_w) * c.out_h);
  }
  // Without a limit the pixels must come back index for index, not merely with the right
  // dimensions.
  EXPECT_EQ(ScalePageToFit(page, 0, 0).pixels, page.Pixels());
}

TEST(ScalePageToFit, ShrinkingKeepsEveryLitPixel) {
  // Each image pixel covers a block of the page: black only where the whole
  // block is black, otherwise one of the block's own colours.
  const Surface page = DrawPage(FifthOfMarchChart());
  // 320 x 240 gives even blocks of 2 x 2; the other two give blocks of uneven size, where a
  // rounding slip could drop a line one pixel wide.
  for (const auto& [w, h] : std::vector<std::pair<int, int>>{{320, 240}, {213, 160}, {500, 375}}) {
    const IndexedImage image = ScalePageToFit(page, w, h);
    int lit = 0;
    for (int dy = 0; dy < image.height; ++dy) {
      // The end of one block is computed like the start of the next, so the blocks tile the page
      // with no gap and no overlap. With 500 columns, dx = 0 covers column 0 only (640 / 500 cut
      // to 1), while dx = 3 runs from 1920 / 500 = 3 up to 2560 / 500 = 5 and covers columns 3 and
      // 4.
      const int y0 = dy * 480 / image.height, y1 = (dy + 1) * 480 / image.height;
      for (int dx = 0; dx < image.width; ++dx) {
        const int x0 = dx * 640 / image.width, x1 = (dx + 1) * 640 / image.width;
        std::set<int> colours;
        for (int y = y0; y < y1; ++y) {
          for (int x = x0; x < x1; ++x) {
            if (page.Pixel(x, y) != 0) colours.insert(page.Pixel(x, y));
          }
        }
        const int got = image.pixels[static_cast<std::size_t>(dy) * image.width + dx];
        if (colours.empty()) {
          EXPECT_EQ(got, 0) << w << "x" << h << " at " << dx << "," << dy;
        } else {
          // Membership is enough here; which of several colours must win is pinned down in the
          // next test.
          EXPECT_TRUE(colours.count(got)) << w << "x" << h << " at " << dx << "," << dy;
          ++lit;
        }
      }
    }
    EXPECT_GT(lit, 0);
  }
}

TEST(ScalePageToFit, WhereColoursMeetTheOneDrawnLastWins) {
  Surface page;
  // At half size each image pixel covers 2 x 2 page pixels. A white line
  // first, then one red pixel on it: red, though white has more pixels.
  page.SetColour(15);
  page.Line(0, 0, 3, 0);
  page.Line(0, 1, 3, 1);
  page.PutPixel(1, 1, 12);
  // Blue, then green, then blue again elsewhere: blue is now the later.
  page.PutPixel(4, 0, 9);
  page.PutPixel(5, 1, 10);
  page.PutPixel(100, 100, 9);
  const IndexedImage image = ScalePageToFit(page, 320, 240);
  EXPECT_EQ(image.pixels[0], 12);
  EXPECT_EQ(image.pixels[1], 15);
  EXPECT_EQ(image.pixels[2], 9);
  EXPECT_EQ(image.pixels[3], 0);
}

// Sizes of the page below its own: xterm's default font at 80 x 25 (6 x 13
// pixels a cell), half, and odd steps that leave blocks of 1 and 2 pixels.
const std::vector<std::pair<int, int>> kSmallerSizes = {
    {416, 312}, {320, 240}, {500, 375}, {213, 160}, {600, 450}};

// A chart from 1 March: its first label "1.3." stands on the vertical axis.
ChartDays FirstOfMarchChart() {
  ChartDays days;
  days.chart_start_offset = 12341;
  days.scan_start_date = CalendarDate{1, 3, 2026};
  days.scan_start_offset = 12341;
  return days;
}

TEST(ScalePageToFit, ShrunkEveryTextKeepsEachOfItsCharacters) {
  const Surface page = DrawPage(FirstOfMarchChart());
  ASSERT_EQ(page.Texts().size(), 10u);
  ASSERT_EQ(page.Texts()[6].kam, "1.3.");
  for (const auto& [w, h] : kSmallerSizes) {
    const IndexedImage chart = ScalePageToFit(page, w, h);
    for (const SurfaceText& t : page.Texts()) {
      // The text alone on a black page, shrunk the same way: each of its
      // image pixels is in the chart's, in the text's colour.
      Surface alone;
      alone.SetFont(t.font, t.size);
      alone.SetColour(t.colour);
      alone.Text(t.x, t.y, t.kam);
      const IndexedImage text = ScalePageToFit(alone, w, h);
      int lit = 0;
      for (std::size_t i = 0; i < text.pixels.size(); ++i) {
        if (text.pixels[i] == 0) continue;
        ++lit;
        EXPECT_EQ(chart.pixels[i], t.colour) << w << "x" << h << " " << KamToUtf8(t.kam) << " at "
                                             << i % text.width << "," << i / text.width;
      }
      EXPECT_GT(lit, 0) << KamToUtf8(t.kam);
    }
  }
}

TEST(ScalePageToFit, ShrunkEachLineKeepsItsColourUnderWhatIsDrawnAfterIt) {
  // The chart draws white axes and marks, then the curves (blue, red,
  // green), then the yellow dates. An image pixel over a colour shows it,
  // unless a colour drawn later falls into the same pixel: no curve breaks
  // where it crosses an axis or a mark, whatever has more pixels there.
  const std::vector<int> order = {15, 9, 12, 10, 14};
  const Surface page = DrawPage(FirstOfMarchChart());
  for (const auto& [w, h] : kSmallerSizes) {
    const IndexedImage image = ScalePageToFit(page, w, h);
    for (int dy = 0; dy < image.height; ++dy) {
      const int y0 = dy * 480 / image.height, y1 = (dy + 1) * 480 / image.height;
      for (int dx = 0; dx < image.width; ++dx) {
        const int x0 = dx * 640 / image.width, x1 = (dx + 1) * 640 / image.width;
        int expected = 0;
        for (int y = y0; y < y1; ++y) {
          for (int x = x0; x < x1; ++x) {
            const int c = page.Pixel(x, y);
            if (c == 0) continue;
            const auto at = std::find(order.begin(), order.end(), c);
            ASSERT_NE(at, order.end()) << "colour " << c;
            if (expected == 0 || at > std::find(order.begin(), order.end(), expected)) expected = c;
          }
        }
        ASSERT_EQ(image.pixels[static_cast<std::size_t>(dy) * image.width + dx], expected)
            << w << "x" << h << " at " << dx << "," << dy;
      }
    }
  }
}

// ---- sixel ------------------------------------------------------------------

// Decodes sixel bytes with libsixel into palette indices of the VGA palette
// (each decoded colour taken as the nearest palette entry, since sixel keeps
// colours in percent).
IndexedImage DecodeSixel(const std::string& sixel, int* max_distance) {
  // Returned unfilled when the allocator or the decoder fails. max_distance then keeps the
  // caller's value, so callers check the width and height before they trust the rest.
  IndexedImage out;
  sixel_allocator_t* allocator = nullptr;
  if (SIXEL_FAILED(sixel_allocator_new(&allocator, nullptr, nullptr, nullptr, nullptr))) return out;
  // The decoder takes a pointer to mutable bytes, so it gets a copy instead of the caller's const
  // string.
  std::string copy = sixel;
  unsigned char* pixels = nullptr;
  unsigned char* palette = nullptr;
  int w = 0, h = 0, ncolors = 0;
  const SIXELSTATUS status =
      sixel_decode_raw(reinterpret_cast<unsigned char*>(copy.data()), static_cast<int>(copy.size()),
                       &pixels, &w, &h, &palette, &ncolors, allocator);
  if (SIXEL_SUCCEEDED(status)) {
    // Maps each palette slot of the decoded image to a VGA index. The encoder may number its
    // colours in another order, so the raw slots can't be compared with the page.
    std::vector<std::uint8_t> vga_of(static_cast<std::size_t>(ncolors), 0);
    *max_distance = 0;
    for (int i = 0; i < ncolors; ++i) {
      int best = 0, best_d = 1 << 30;
      for (int v = 0; v < 16; ++v) {
        const int dr = palette[i * 3] - kVgaPalette[v].r;
        const int dg = palette[i * 3 + 1] - kVgaPalette[v].g;
        const int db = palette[i * 3 + 2] - kVgaPalette[v].b;
        const int d = dr * dr + dg * dg + db * db;
        // The strict comparison keeps the lower VGA index on a tie. The distance is a sum of
        // squares over the three channels, and the worst of the best matches is handed back, so
        // that a colour far from the palette can't pass as its nearest neighbour.
        if (d < best_d) {
          best = v;
          best_d = d;
        }
      }
      vga_of[i] = static_cast<std::uint8_t>(best);
      *max_distance = std::max(*max_distance, best_d);
    }
    out.width = w;
    out.height = h;
    out.pixels.resize(static_cast<std::size_t>(w) * h);
    for (std::size_t i = 0; i < out.pixels.size(); ++i) {
      // 255 stands for a pixel whose slot lies beyond the decoded palette. It equals no VGA index,
      // so such a pixel shows up as a difference instead of reading past the end of vga_of.
      out.pixels[i] = pixels[i] < ncolors ? vga_of[pixels[i]] : 255;
    }
  }
  // Both buffers came from this allocator and go back to it before its reference is released.
  // After a failed decode this still runs.
  sixel_allocator_free(allocator, pixels);
  sixel_allocator_free(allocator, palette);
  sixel_allocator_unref(allocator);
  return out;
}

TEST(EncodeSixel, DecodesBackToTheFittedPage) {
  const Surface page = DrawPage(FifthOfMarchChart());
  for (const auto& [w, h] :
       std::vector<std::pair<int, int>>{{0, 0}, {1280, 960}, {400, 1000}, {213, 160}}) {
    const std::string sixel = EncodeSixel(ScalePageToFit(page, w, h));
    // The two substr calls below need this: with fewer than two bytes, size() - 2 would wrap
    // round. A sixel image travels as a device control string, opened by ESC P and closed by ESC
    // \.
    ASSERT_GE(sixel.size(), 4u);
    EXPECT_EQ(sixel.substr(0, 2), "\x1bP") << w << "x" << h;
    EXPECT_EQ(sixel.substr(sixel.size() - 2), "\x1b\\") << w << "x" << h;
    int max_distance = -1;
    const IndexedImage decoded = DecodeSixel(sixel, &max_distance);
    const IndexedImage expected = ScalePageToFit(page, w, h);
    ASSERT_EQ(decoded.width, expected.width) << w << "x" << h;
    ASSERT_EQ(decoded.height, expected.height) << w << "x" << h;
    // The bound allows each of the three channels to be off by 3, squared and summed: 27. One
    // percent is 2.55 steps of an 8-bit channel, so rounding to whole percents stays under 3 per
    // channel.
    EXPECT_LE(max_distance, 3 * 3 * 3) << "colours off the palette";
    EXPECT_TRUE(decoded.pixels == expected.pixels)
        << w << "x" << h << ": "
        << chart_test::DescribePixelDiff(expected.pixels, decoded.pixels, expected.width);
  }
}

TEST(ScalePageUp, EveryPagePixelBecomesASquareBlock) {
  const Surface page = DrawPage(FifthOfMarchChart());
  for (const int factor : {1, 2, 3}) {
    const IndexedImage image = ScalePageUp(page, factor);
    ASSERT_EQ(image.width, 640 * factor);
    ASSERT_EQ(image.height, 480 * factor);
    ASSERT_EQ(image.pixels.size(), static_cast<std::size_t>(image.width) * image.height);
    // Wrong pixels are counted and reported once per factor; a check for each would flood the log,
    // as factor 3 has 1920 * 1440 of them.
    int wrong = 0;
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        // Integer division finds the page pixel behind an image pixel: at factor 3, image columns
        // 0 to 2 belong to page column 0 and columns 3 to 5 to page column 1.
        wrong += image.pixels[static_cast<std::size_t>(y) * image.width + x] !=
                 page.Pixel(x / factor, y / factor);
      }
    }
    EXPECT_EQ(wrong, 0) << "factor " << factor;
  }
  // Factors out of range are brought into it.
  EXPECT_EQ(ScalePageUp(page, 0).width, 640);
  EXPECT_EQ(ScalePageUp(page, -7).width, 640);
  EXPECT_EQ(ScalePageUp(page, 1000).width, 640 * kMaxPageFactor);
}

TEST(EncodeSixel, AnEnlargedPageDecodesToItsBlocks) {
  const Surface page = DrawPage(FifthOfMarchChart());
  const IndexedImage expected = ScalePageUp(page, 2);
  int max_distance = -1;
  const IndexedImage decoded = DecodeSixel(EncodeSixel(expected), &max_distance);
  ASSERT_EQ(decoded.width, 1280);
  ASSERT_EQ(decoded.height, 960);
  EXPECT_LE(max_distance, 3 * 3 * 3);
  EXPECT_TRUE(decoded.pixels == expected.pixels)
      << chart_test::DescribePixelDiff(expected.pixels, decoded.pixels, expected.width);
}

// The encoders answer with an empty string when a side is zero or when the pixel count does not
// match the size: 4 x 4 needs 16 pixels and gets 15.
TEST(EncodeSixel, MalformedImagesGiveNothing) {
  EXPECT_EQ(EncodeSixel(IndexedImage{}), "");
  EXPECT_EQ(EncodeSixel(IndexedImage{4, 4, std::vector<std::uint8_t>(15)}), "");
  EXPECT_EQ(EncodePng(IndexedImage{0, 3, {}}), "");
}

// ---- PNG and kitty ----------------------------------------------------------

TEST(EncodePng, FourBitPaletteImageOfThePage) {
  const Surface page = DrawPage(FifthOfMarchChart());
  const chart_test::DecodedPng png = DecodePalettePng(EncodePng(page));
  ASSERT_TRUE(png.ok);
  EXPECT_EQ(png.width, 640);
  EXPECT_EQ(png.height, 480);
  // Four bits are just enough for the 16 palette entries, and the indices must survive unchanged,
  // so the palette order is checked along with the pixels.
  EXPECT_EQ(png.bit_depth, 4);
  ASSERT_EQ(png.palette.size(), 16u);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(png.palette[i], kVgaPalette[i]) << i;
  EXPECT_TRUE(png.indices == page.Pixels())
      << chart_test::DescribePixelDiff(page.Pixels(), png.indices, 640);
}

// Collects six bits per character and emits a byte as soon as eight are there. For "QUI=", Q (16)
// and U (20) make 1044 with 12 bits; shifted right by 4 that is 65, 'A'. With I (8) the value is
// 66824 with 10 bits; shifted by 2 and masked it is 66, 'B'. The '=' ends the loop. Older bits
// stay in value, and the mask drops them.
std::string DecodeBase64(const std::string& in) {
  std::string out;
  int bits = 0, value = 0;
  for (char c : in) {
    int d;
    if (c >= 'A' && c <= 'Z')
      d = c - 'A';
    else if (c >= 'a' && c <= 'z')
      d = c - 'a' + 26;
    else if (c >= '0' && c <= '9')
      d = c - '0' + 52;
    else if (c == '+')
      d = 62;
    else if (c == '/')
      d = 63;
    else
      break;  // padding
    value = (value << 6) | d;
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((value >> bits) & 0xFF);
    }
  }
  return out;
}

TEST(EncodeKitty, ChunkedPngThatDecodesToThePage) {
  const Surface page = DrawPage(FifthOfMarchChart());
  const std::string kitty = EncodeKitty(ScalePageUp(page, 1), 80, 24);
  // Split into the graphics commands ESC _ G <control> ; <payload> ESC \.
  std::vector<std::pair<std::string, std::string>> commands;
  std::size_t at = 0;
  while (at < kitty.size()) {
    // Each command must start exactly where the last one ended, so stray bytes between commands
    // fail here. The searches below rely on base64 containing neither a semicolon nor an escape.
    ASSERT_EQ(kitty.compare(at, 3, "\x1b_G"), 0) << "at " << at;
    const std::size_t semicolon = kitty.find(';', at);
    const std::size_t end = kitty.find("\x1b\\", at);
    ASSERT_NE(semicolon, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    commands.emplace_back(kitty.substr(at + 3, semicolon - at - 3),
                          kitty.substr(semicolon + 1, end - semicolon - 1));
    at = end + 2;
  }
  ASSERT_GE(commands.size(), 2u);  // the PNG is larger than one chunk
  // Only the first command describes the image: PNG data, transmitted and shown at once, no
  // replies from the terminal, the cursor left in place, scaled to 80 x 24 cells. m=1 announces
  // more chunks.
  EXPECT_EQ(commands[0].first, "f=100,a=T,q=2,C=1,c=80,r=24,m=1");
  std::string payload;
  for (std::size_t i = 0; i < commands.size(); ++i) {
    const bool last = i + 1 == commands.size();
    if (i > 0) {
      // Later chunks repeat only the request for silence and the m flag; m=0 on the last one tells
      // the terminal that the image is complete.
      EXPECT_EQ(commands[i].first, last ? "q=2,m=0" : "q=2,m=1") << i;
    }
    EXPECT_LE(commands[i].second.size(), 4096u) << i;
    // Four base64 characters carry three bytes, so a chunk that is not the last must end on a full
    // group. That also keeps padding out of the middle, where DecodeBase64 would stop early on the
    // joined payload.
    if (!last) {
      EXPECT_EQ(commands[i].second.size() % 4, 0u) << i;
    }
    payload += commands[i].second;
  }
  const std::string png_bytes = DecodeBase64(payload);
  EXPECT_EQ(png_bytes, EncodePng(page));
  const chart_test::DecodedPng png = DecodePalettePng(png_bytes);
  ASSERT_TRUE(png.ok);
  EXPECT_TRUE(png.indices == page.Pixels());
  // Without a cell size the image keeps its own.
  EXPECT_EQ(EncodeKitty(ScalePageUp(page, 1), 0, 0).rfind("\x1b_Gf=100,a=T,q=2,C=1,m=1;", 0), 0u);
}

TEST(EncodePng, OddWidthsAndEnlargedImagesDecodeBack) {
  const Surface page = DrawPage(FifthOfMarchChart());
  // At four bits a pixel, a row of 213 pixels fills 106 and a half bytes, so each row ends in a
  // half-used byte that must not shift the next one.
  for (const IndexedImage& image : {ScalePageToFit(page, 213, 160), ScalePageUp(page, 3)}) {
    const chart_test::DecodedPng png = DecodePalettePng(EncodePng(image));
    ASSERT_TRUE(png.ok) << image.width;
    EXPECT_EQ(png.width, image.width);
    EXPECT_EQ(png.height, image.height);
    EXPECT_TRUE(png.indices == image.pixels) << image.width;
  }
}

// ---- the chart as a whole: golden PNG ---------------------------------------

TEST(ChartGolden, WholePageEqualsTheFixture) {
  if (!kStrokedFontAvailable) GTEST_SKIP() << "built without the stroked font";
  const Surface page = DrawPage(FifthOfMarchChart());
  const auto fixture = chart_test::ChartDataDir() / "chart_5_march.png";
  // In update mode the fixture is written first and then read back, so the comparison below passes
  // if encoding and decoding agree. Such a run says nothing about whether the picture is right;
  // look at the new file before keeping it.
  if (chart_test::UpdatingFixtures()) chart_test::WriteFileBytes(fixture, EncodePng(page));
  const std::string bytes = testing::ReadBytes(fixture);
  const chart_test::DecodedPng golden = DecodePalettePng(bytes);
  ASSERT_TRUE(golden.ok);
  ASSERT_EQ(golden.palette.size(), 16u);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(golden.palette[i], kVgaPalette[i]);
  // Decoded pixels are compared, not file bytes, so a different compression of the same picture
  // still passes. The actual page is saved before the failure is reported, so that the two can be
  // viewed side by side.
  if (golden.indices != page.Pixels()) {
    const auto actual = chart_test::ActualOutputPath("chart_5_march.actual.png");
    chart_test::WriteFileBytes(actual, EncodePng(page));
    ADD_FAILURE() << "the chart differs from " << fixture << "; the actual page is in " << actual
                  << "; " << chart_test::DescribePixelDiff(golden.indices, page.Pixels(), 640);
  }
}

// ---- Unicode cells ----------------------------------------------------------

// The cell output played on a model terminal: cursor positioning, SGR
// foreground colours and UTF-8 characters.
struct CellScreen {
  int cols, rows;
  // One entry per cell, row after row: cell (row, col) is at row * cols + col. The constructor
  // fills in '?' and -1, so a cell that was not written, or was written without a colour, can be
  // told apart.
  std::vector<char32_t> ch;
  std::vector<int> fg;
  std::vector<int> bg;
  bool ends_reset = false;
  // Empty as long as the output was understood. PlayCells stops at the first thing it can't
  // accept, and the cells then hold only what came before, so tests check this first.
  std::string error;

  CellScreen(int c, int r) : cols(c), rows(r), ch(c * r, U'?'), fg(c * r, -1), bg(c * r, -1) {}

  std::string RowText(int row) const {
    std::string out;
    for (int c = 0; c < cols; ++c) AppendUtf8(out, ch[row * cols + c]);
    return out;
  }
};

CellScreen PlayCells(const std::string& bytes, int cols, int rows) {
  CellScreen s(cols, rows);
  // Zero-based, while the cursor sequence counts from 1: ESC [ 5 ; 12 H leads to row 4, col 11.
  int row = 0, col = 0, cur_fg = -1, cur_bg = -1;
  std::size_t i = 0;
  while (i < bytes.size()) {
    if (bytes[i] == '\x1b') {
      if (i + 1 >= bytes.size() || bytes[i + 1] != '[') {
        s.error = "escape without [";
        return s;
      }
      std::size_t j = i + 2;
      // Starts with one zero, so a sequence without digits, such as ESC [ m, reads as parameter 0,
      // a reset. Digits build up the last entry and each semicolon opens a new one.
      std::vector<int> params{0};
      while (j < bytes.size() &&
             (std::isdigit(static_cast<unsigned char>(bytes[j])) || bytes[j] == ';')) {
        if (bytes[j] == ';')
          params.push_back(0);
        else
          params.back() = params.back() * 10 + (bytes[j] - '0');
        ++j;
      }
      if (j >= bytes.size()) {
        s.error = "unterminated sequence";
        return s;
      }
      if (bytes[j] == 'H') {
        row = params[0] - 1;
        col = (params.size() > 1 ? params[1] : 1) - 1;
      } else if (bytes[j] == 'm') {
        // A single sequence may carry several parameters, applied from left to right. The bright
        // foregrounds 90 to 97 are kept as their own numbers, and codes outside these ranges are
        // passed over.
        for (int p : params) {
          if (p == 0)
            cur_fg = cur_bg = -1;
          else if ((p >= 30 && p <= 37) || (p >= 90 && p <= 97))
            cur_fg = p;
          else if (p >= 40 && p <= 47)
            cur_bg = p;
        }
      } else {
        s.error = std::string("unexpected sequence ") + bytes[j];
        return s;
      }
      i = j + 1;
      // Worked out anew for every sequence, so it ends up true only if the very last bytes are a
      // lone reset. Without one, the colours would leak into whatever the terminal prints next.
      s.ends_reset = i == bytes.size() && params.size() == 1 && params[0] == 0 && bytes[j] == 'm';
      continue;
    }
    const auto b0 = static_cast<unsigned char>(bytes[i]);
    // The lead byte tells how many continuation bytes follow, each adding six bits. Ý is C3 9D: C3
    // leaves 3, and 3 * 64 + 29 = 221, U+00DD. A braille cell such as E2 A0 81 takes two
    // continuation bytes and gives U+2801.
    int extra = b0 < 0x80 ? 0 : (b0 & 0xE0) == 0xC0 ? 1 : (b0 & 0xF0) == 0xE0 ? 2 : 3;
    char32_t cp = extra == 0   ? b0
                  : extra == 1 ? (b0 & 0x1F)
                  : extra == 2 ? (b0 & 0x0F)
                               : (b0 & 0x07);
    for (int k = 1; k <= extra; ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
    i += 1 + extra;
    // The model does not wrap or scroll. A character in the last column is fine, but the next one
    // needs a cursor move first, otherwise it counts as outside the area.
    if (row < 0 || row >= rows || col < 0 || col >= cols) {
      s.error = "character outside the area at " + std::to_string(row) + "," + std::to_string(col);
      return s;
    }
    s.ch[row * cols + col] = cp;
    s.fg[row * cols + col] = cur_fg;
    s.bg[row * cols + col] = cur_bg;
    ++col;
  }
  return s;
}

// Where a text stands in the cell view: its row and first column, or -1.
std::pair<int, int> Find(const CellScreen& s, const std::string& utf8) {
  for (int r = 0; r < s.rows; ++r) {
    const std::string row = s.RowText(r);
    const std::size_t at = row.find(utf8);
    if (at == std::string::npos) continue;
    // Count characters, not bytes, up to the match.
    int col = 0;
    // Continuation bytes have the form 10xxxxxx and are skipped, so Ý counts as one column and not
    // two. Without this the result could not be used as an index into fg.
    for (std::size_t i = 0; i < at; ++i) col += (static_cast<unsigned char>(row[i]) & 0xC0) != 0x80;
    return {r, col};
  }
  return {-1, -1};
}

TEST(RenderCells, ReadableLegendAndDatesInTheirColours) {
  const Surface page = DrawPage(FifthOfMarchChart());
  const CellScreen s = PlayCells(RenderCells(page, 80, 25), 80, 25);
  ASSERT_EQ(s.error, "");
  EXPECT_TRUE(s.ends_reset);
  for (std::size_t i = 0; i < s.ch.size(); ++i) {
    ASSERT_NE(s.ch[i], U'?') << "cell " << i << " not written";
    EXPECT_EQ(s.bg[i], 40) << "cell " << i << " not on black";
  }
  struct Expect {
    std::string text;
    int fg;
  };
  // Light green, light red, light blue, yellow as terminal colours.
  const Expect legend[] = {{"FYZICKÝ", 92}, {"CITOVÝ", 91}, {"INTELEKTUÁLNY", 94}};
  const Expect dates[] = {{"5.3.", 93}, {"15.3.", 93}, {"25.3.", 93}, {"4.4.", 93}};
  // Set by the first name found; the other two must share its row, since all three are drawn at
  // the same height on the page.
  int legend_row = -1;
  for (const auto& e : legend) {
    const auto [row, col] = Find(s, e.text);
    ASSERT_GE(row, 0) << e.text << "\n" << s.RowText(20);
    if (legend_row < 0) legend_row = row;
    EXPECT_EQ(row, legend_row) << e.text;
    EXPECT_EQ(s.fg[row * 80 + col], e.fg) << e.text;
  }
  // The three "CYKLUS" in the row under the names, one per colour.
  std::map<int, int> cyklus_colours;
  const std::string under = s.RowText(legend_row + 1);
  for (std::size_t at = under.find("CYKLUS"); at != std::string::npos;
       at = under.find("CYKLUS", at + 1)) {
    int col = 0;
    for (std::size_t i = 0; i < at; ++i)
      col += (static_cast<unsigned char>(under[i]) & 0xC0) != 0x80;
    // Counting per colour shows both that there are exactly three words and that no two share a
    // colour.
    ++cyklus_colours[s.fg[(legend_row + 1) * 80 + col]];
  }
  EXPECT_EQ(cyklus_colours, (std::map<int, int>{{91, 1}, {92, 1}, {94, 1}}));
  int date_row = -1;
  int last_col = -1;
  for (const auto& e : dates) {
    // Find returns the first match, and "5.3." also occurs inside "15.3." and "25.3.". The
    // leftmost label is the right one; were it missing, the match would fall one column into
    // "15.3.", and the next date would then fail the check that columns grow.
    const auto [row, col] = Find(s, e.text);
    ASSERT_GE(row, 0) << e.text;
    if (date_row < 0) date_row = row;
    EXPECT_EQ(row, date_row) << e.text;
    EXPECT_GT(col, last_col) << e.text;
    last_col = col;
    EXPECT_EQ(s.fg[row * 80 + col], e.fg) << e.text;
  }
  // The axis is a white braille line in the row just above the dates.
  int white_braille = 0;
  for (int c = 0; c < 80; ++c) {
    const std::size_t i = static_cast<std::size_t>(date_row - 1) * 80 + c;
    // The range starts at 0x2801 because 0x2800 is the braille pattern without dots and would
    // count an empty cell as part of the line.
    white_braille += s.ch[i] >= 0x2801 && s.ch[i] <= 0x28FF && s.fg[i] == 97;
  }
  EXPECT_GT(white_braille, 40);
  // The curves' colours show as braille somewhere.
  std::set<int> curve_colours;
  for (std::size_t i = 0; i < s.ch.size(); ++i) {
    if (s.ch[i] >= 0x2801 && s.ch[i] <= 0x28FF) curve_colours.insert(s.fg[i]);
  }
  EXPECT_TRUE(curve_colours.count(91) && curve_colours.count(92) && curve_colours.count(94));
}

bool IsBraille(char32_t c) {
  return c >= 0x2801 && c <= 0x28FF;
}

// Where the words of a row stand: each run of letters (no blank, no braille)
// with its first column.
std::vector<std::pair<int, std::u32string>> WordsOfRow(const CellScreen& s, int row) {
  std::vector<std::pair<int, std::u32string>> words;
  for (int c = 0; c < s.cols; ++c) {
    const char32_t ch = s.ch[row * s.cols + c];
    // An empty braille pattern counts as a blank, so only real characters form words.
    const bool letter = ch != U' ' && !IsBraille(ch) && ch != 0x2800;
    if (!letter) continue;
    // A letter continues the last word only if it stands directly after it. A word at column 10
    // with 6 letters ends before column 16: a letter at 16 joins it, one at 17 opens a new word.
    if (c == 0 || words.empty() ||
        words.back().first + static_cast<int>(words.back().second.size()) != c) {
      words.push_back({c, {}});
    }
    words.back().second += ch;
  }
  return words;
}

// At every window size from 80 x 25 to 200 x 60 the legend reads whole: the
// three names on one row and the three "CYKLUS" on a row below it, each
// word in its colour, left to right, and no dot of anything drawn in those
// rows; the four dates whole on one row.
TEST(RenderCells, TheLegendIsWholeAtEverySize) {
  const Surface page = DrawPage(FifthOfMarchChart());
  const std::u32string names[] = {U"FYZICKÝ", U"CITOVÝ", U"INTELEKTUÁLNY"};
  const int colours[] = {92, 91, 94};
  const std::u32string dates[] = {U"5.3.", U"15.3.", U"25.3.", U"4.4."};
  // There are 36 * 121 = 4356 window sizes; the loops stop after a handful of failures so that one
  // mistake doesn't bury the log.
  int failures = 0;
  for (int rows = 25; rows <= 60 && failures < 5; ++rows) {
    for (int cols = 80; cols <= 200 && failures < 5; ++cols) {
      const std::string where = std::to_string(cols) + " x " + std::to_string(rows);
      const CellScreen s = PlayCells(RenderCells(page, cols, rows), cols, rows);
      ASSERT_EQ(s.error, "") << where;
      // The rows with words in them: the legend's two and the dates' one.
      std::vector<int> worded;
      for (int r = 0; r < rows; ++r) {
        // Collected from top to bottom, so the order follows the page: dates under the axis, then
        // the names, then the CYKLUS row.
        if (!WordsOfRow(s, r).empty()) worded.push_back(r);
      }
      const auto fail = [&](const std::string& what) {
        ++failures;
        std::string dump;
        for (int r : worded) dump += s.RowText(r) + "\n";
        ADD_FAILURE() << where << ": " << what << "\n" << dump;
      };
      // The checks below index worded[0] to worded[2], so any other count is reported and the size
      // skipped.
      if (worded.size() != 3) {
        fail(std::to_string(worded.size()) + " rows with words");
        continue;
      }
      // The number of words is compared first, which keeps words[i] in range. An empty fg leaves
      // the colour unchecked; otherwise the colour of a word's first letter stands for the word.
      const auto expect_words = [&](int row, std::span<const std::u32string> want,
                                    std::span<const int> fg, const char* what) {
        const auto words = WordsOfRow(s, row);
        bool ok = words.size() == want.size();
        for (std::size_t i = 0; ok && i < want.size(); ++i) {
          ok = words[i].second == want[i] &&
               (fg.empty() || s.fg[row * cols + words[i].first] == fg[i]);
        }
        if (!ok) fail(std::string(what) + " not whole");
        return ok;
      };
      expect_words(worded[0], dates, {}, "the dates");
      expect_words(worded[1], names, colours, "the names");
      const std::u32string cyklus[] = {U"CYKLUS", U"CYKLUS", U"CYKLUS"};
      expect_words(worded[2], cyklus, colours, "the three CYKLUS");
      for (int r : {worded[1], worded[2]}) {
        for (int c = 0; c < cols; ++c) {
          if (IsBraille(s.ch[r * cols + c])) {
            fail("a dot in the legend's row at column " + std::to_string(c));
            // One report per row is enough; this leaves the column loop only.
            break;
          }
        }
      }
    }
  }
}

// The chart in the middle of the window, as the text page is: a page lit at
// its four corners shows as four dots that leave as many cells free on
// either side, give or take the odd cell (which goes right and below).
TEST(RenderCells, TheChartStandsInTheMiddleOfTheWindow) {
  Surface page;
  for (const auto& [x, y] : {std::pair{0, 0}, {639, 0}, {0, 479}, {639, 479}}) {
    page.PutPixel(x, y, 15);
  }
  const struct {
    int cols, rows;
  } sizes[] = {{80, 25}, {80, 26}, {81, 25}, {100, 29}, {132, 35}, {200, 60}, {80, 60}, {1000, 3}};
  for (const auto& size : sizes) {
    const std::string where = std::to_string(size.cols) + " x " + std::to_string(size.rows);
    const CellScreen s = PlayCells(RenderCells(page, size.cols, size.rows), size.cols, size.rows);
    ASSERT_EQ(s.error, "") << where;
    // Start values beyond the opposite edge, so the first dot found sets all four sides of the
    // bounding box.
    int left = size.cols, right = -1, top = size.rows, bottom = -1;
    for (int r = 0; r < size.rows; ++r) {
      for (int c = 0; c < size.cols; ++c) {
        if (!IsBraille(s.ch[r * size.cols + c])) continue;
        left = std::min(left, c);
        right = std::max(right, c);
        top = std::min(top, r);
        bottom = std::max(bottom, r);
      }
    }
    ASSERT_GE(right, 0) << where << ": no dot";
    const int free_right = size.cols - 1 - right;
    const int free_bottom = size.rows - 1 - bottom;
    // An odd leftover cell goes to the right: 5 spare columns split into 2 and 3. The rows follow
    // the same rule, with the extra one below.
    EXPECT_TRUE(free_right == left || free_right == left + 1)
        << where << ": " << left << " columns free on the left, " << free_right << " on the right";
    EXPECT_TRUE(free_bottom == top || free_bottom == top + 1)
        << where << ": " << top << " rows free above, " << free_bottom << " below";
  }
}

TEST(RenderCells, SnapshotOfOneChart) {
  if (!kStrokedFontAvailable) GTEST_SKIP() << "built without the stroked font";
  const std::string cells = RenderCells(DrawPage(FifthOfMarchChart()), 80, 25);
  const auto fixture = chart_test::ChartDataDir() / "chart_5_march_cells_80x25.txt";
  if (chart_test::UpdatingFixtures()) chart_test::WriteFileBytes(fixture, cells);
  const std::string expected = testing::ReadBytes(fixture);
  // Unlike the PNG, the cells are compared byte for byte, so a change in the order or number of
  // escape sequences fails here even if the screen would look the same.
  if (cells != expected) {
    const auto actual = chart_test::ActualOutputPath("chart_5_march_cells_80x25.actual.txt");
    chart_test::WriteFileBytes(actual, cells);
    ADD_FAILURE() << "the cell view differs from " << fixture << "; the actual output is in "
                  << actual;
  }
}

TEST(RenderCells, AnyAreaSizeStaysInsideItself) {
  const Surface page = DrawPage(FifthOfMarchChart());
  // Tiny, very narrow and very flat areas, where a scaled chart or a text label is most likely to
  // run over an edge. PlayCells reports any character outside the given area.
  for (const auto& [cols, rows] : std::vector<std::pair<int, int>>{
           {1, 1}, {2, 40}, {40, 2}, {132, 50}, {400, 200}, {1000, 3}}) {
    const CellScreen s = PlayCells(RenderCells(page, cols, rows), cols, rows);
    EXPECT_EQ(s.error, "") << cols << "x" << rows;
    EXPECT_TRUE(s.ends_reset) << cols << "x" << rows;
  }
  // An area with no cells still gives the reset, and nothing else.
  EXPECT_EQ(RenderCells(page, 0, 25), "\x1b[0m");
  EXPECT_EQ(RenderCells(page, 80, -3), "\x1b[0m");
  // Oversized areas are cut to the largest one rendered.
  const CellScreen big = PlayCells(RenderCells(page, 5000, 2), kMaxCellsPerSide, 2);
  // 5000 columns were asked for, but the model screen is only kMaxCellsPerSide wide, so a single
  // character beyond the cut would set the error.
  EXPECT_EQ(big.error, "");
}

TEST(RenderCells, TextsOffThePageOrOverlappingDoNotBreakTheView) {
  Surface page;
  page.SetColour(14);
  page.Text(-100, -100, "away");
  // Nine letters of 8 pixels from x = 600 reach 672, past the right edge at 640, while the text
  // above lies wholly off the page.
  page.Text(600, 470, "edge text");
  page.Text(0, 0, "AB");
  page.SetColour(9);
  page.Text(10, 0, "Žx"_kam);  // over the first text's second letter
  const CellScreen s = PlayCells(RenderCells(page, 80, 25), 80, 25);
  ASSERT_EQ(s.error, "");
  const auto [row, col] = Find(s, "AŽx");
  // "AB" covers pixels 0 to 15 and the later text starts at 10, inside the B. The later text wins
  // that cell, so the row reads A, Ž, x, and each letter keeps the colour of the text it came
  // from.
  ASSERT_EQ(row, 0) << s.RowText(0);
  EXPECT_EQ(s.fg[col], 93);
  EXPECT_EQ(s.fg[col + 1], 94);
  EXPECT_EQ(s.fg[col + 2], 94);
}

}  // namespace
}  // namespace vlnoskop
