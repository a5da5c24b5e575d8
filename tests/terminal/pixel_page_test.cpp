// The pixel page on a window: its whole enlargement factor, its centring,
// the sixel's stated size, and the wrapping that carries it through tmux.
#include "terminal/pixel_page.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "chart/chart_test_support.h"

namespace vlnoskop {
namespace {

using chart_test::DrawPage;
using chart_test::FifthOfMarchChart;

TEST(PlacePage, WholeFactorsCentredOnTheWindow) {
  const struct {
    const char* name;
    WindowSize window;
    int max_factor;
    PagePlacement expected;
    ImageLimit limit = {};  // factor, width, height, col, row, cols, rows
  } cases[] = {
      // 80 x 25 cells of 8 x 16: 640 x 384 above the last row -> 512 x 384.
      {"unknown pixel size", {80, 25, 0, 0}, kMaxPageFactor, {1, 512, 384, 8, 0, 64, 24}},
      {"80 x 25 cells of 10 x 20", {80, 25, 800, 500}, kMaxPageFactor, {1, 640, 480, 8, 0, 64, 24}},
      {"1600 x 1000 pixels", {160, 50, 1600, 1000}, kMaxPageFactor, {2, 1280, 960, 16, 0, 128, 48}},
      {"2000 x 1200 pixels", {200, 60, 2000, 1200}, kMaxPageFactor, {2, 1280, 960, 36, 5, 128, 48}},
      {"3840 x 2160 pixels",
       {384, 108, 3840, 2160},
       kMaxPageFactor,
       {4, 2560, 1920, 64, 5, 256, 96}},
      {"no enlargement allowed", {160, 50, 1600, 1000}, 1, {1, 640, 480, 48, 12, 64, 24}},
      {"a limit below the window",
       {384, 108, 3840, 2160},
       kMaxPageFactor,
       {2, 1280, 960, 128, 29, 128, 48},
       {1300, 1000}},
      {"a limit below the page",
       {160, 50, 1600, 1000},
       kMaxPageFactor,
       {1, 320, 240, 64, 18, 32, 12},
       {320, 1000}},
      {"the largest window is cut to the largest factor",
       {400, 160, 64000, 64000},
       kMaxPageFactor,
       {kMaxPageFactor, 640 * kMaxPageFactor, 480 * kMaxPageFactor, 184, 74, 32, 10}},
      {"small cells shrink the page",
       {80, 25, 480, 325},
       kMaxPageFactor,
       {1, 416, 312, 5, 0, 70, 24}},
      {"cells one pixel high", {160, 50, 1600, 80}, kMaxPageFactor, {1, 65, 48, 76, 0, 7, 48}},
      {"a window of one row", {80, 1, 0, 0}, kMaxPageFactor, {1, 21, 15, 38, 0, 3, 1}},
      {"no window at all", {0, 0, 0, 0}, kMaxPageFactor, {1, 8, 6, 0, 0, 1, 1}},
  };
  const Surface page = DrawPage(FifthOfMarchChart());
  for (const auto& c : cases) {
    const PagePlacement p = PlacePage(c.window, c.max_factor, c.limit);
    const IndexedImage image = PageImage(page, p);
    EXPECT_EQ(image.width, p.width_px) << c.name;
    EXPECT_EQ(image.height, p.height_px) << c.name;
    EXPECT_EQ(p.factor, c.expected.factor) << c.name;
    EXPECT_EQ(p.width_px, c.expected.width_px) << c.name;
    EXPECT_EQ(p.height_px, c.expected.height_px) << c.name;
    EXPECT_EQ(p.col, c.expected.col) << c.name;
    EXPECT_EQ(p.row, c.expected.row) << c.name;
    EXPECT_EQ(p.cols, c.expected.cols) << c.name;
    EXPECT_EQ(p.rows, c.expected.rows) << c.name;
    // Whatever the window, the image stays on it above the last row.
    EXPECT_LE(p.col + p.cols, std::max(c.window.cols, 1)) << c.name;
    EXPECT_LE(p.row + p.rows, std::max(c.window.rows - 1, 1)) << c.name;
  }
}

// The raster attributes of a sixel image ("Pan;Pad;Ph;Pv after DCS ... q):
// the width and height it says it has.
std::pair<int, int> SixelSize(const std::string& sixel) {
  const std::size_t q = sixel.find('q');
  if (sixel.rfind("\x1bP", 0) != 0 || q == std::string::npos || sixel[q + 1] != '"')
    return {-1, -1};
  int pan = 0, pad = 0, w = 0, h = 0;
  if (std::sscanf(sixel.c_str() + q + 2, "%d;%d;%d;%d", &pan, &pad, &w, &h) != 4) return {-1, -1};
  return {w, h};
}

TEST(PixelPageBytes, SixelOnAWindowOf1600x1000Pixels) {
  const Surface page = DrawPage(FifthOfMarchChart());
  const WindowSize window{160, 50, 1600, 1000};
  const PixelPage shown = PixelPageBytes(page, GraphicsMode::kSixel, window, false, {2000, 2000});
  EXPECT_EQ(shown.placement.factor, 2);
  EXPECT_EQ(SixelSize(shown.image), std::make_pair(1280, 960));
  EXPECT_EQ(shown.cursor, "\x1b[1;17H");  // column 17 of 160: (1600 - 1280) / 2 pixels in
  // The page's own size where nothing larger fits, and a shrunk one below it.
  EXPECT_EQ(SixelSize(PixelPageBytes(page, GraphicsMode::kSixel, {80, 25, 800, 500}, false).image),
            std::make_pair(640, 480));
  EXPECT_EQ(SixelSize(PixelPageBytes(page, GraphicsMode::kSixel, {80, 25, 0, 0}, false).image),
            std::make_pair(512, 384));
  EXPECT_EQ(PixelPageBytes(page, GraphicsMode::kCells, window, false).image, "");
  // A terminal that takes no image as large (xterm's default is 1000 x 1000),
  // or did not say what it takes: the page at its own size, centred.
  for (const ImageLimit limit : {ImageLimit{1000, 1000}, ImageLimit{}, ImageLimit{0, 5000}}) {
    const PixelPage own = PixelPageBytes(page, GraphicsMode::kSixel, window, false, limit);
    EXPECT_EQ(SixelSize(own.image), std::make_pair(640, 480)) << limit.width_px;
    EXPECT_EQ(own.cursor, "\x1b[13;49H") << limit.width_px;
  }
  // One that takes less than the page: shrunk to its limit.
  EXPECT_EQ(SixelSize(PixelPageBytes(page, GraphicsMode::kSixel, window, false, {500, 400}).image),
            std::make_pair(500, 375));
  // A window with room for less than one sixel band: no image, the cells.
  EXPECT_EQ(PixelPageBytes(page, GraphicsMode::kSixel, {80, 2, 800, 10}, false).image, "");
  EXPECT_EQ(PixelPageBytes(page, GraphicsMode::kKitty, {80, 2, 800, 10}, false).image, "");
  // Kitty has no such limit.
  EXPECT_EQ(PixelPageBytes(page, GraphicsMode::kKitty, window, false).placement.factor, 2);
}

TEST(TmuxPassthrough, WrapsWithEveryEscapeDoubled) {
  const struct {
    std::string_view in, out;
  } cases[] = {
      {"", "\x1bPtmux;\x1b\\"},
      {"\x1b[c", "\x1bPtmux;\x1b\x1b[c\x1b\\"},
      {"\x1bPq#0!5~\x1b\\", "\x1bPtmux;\x1b\x1bPq#0!5~\x1b\x1b\\\x1b\\"},
      {"\x1b\x1b", "\x1bPtmux;\x1b\x1b\x1b\x1b\x1b\\"},
      {"plain", "\x1bPtmux;plain\x1b\\"},
  };
  for (const auto& c : cases) EXPECT_EQ(TmuxPassthrough(c.in), c.out) << c.in;
}

TEST(TmuxPassthroughEach, OnePassthroughPerSequenceWithinTheLimit) {
  const std::string two = "\x1b_Gm=1;AAAA\x1b\\\x1b_Gm=0;BBBB\x1b\\";
  EXPECT_EQ(TmuxPassthroughEach(two),
            TmuxPassthrough("\x1b_Gm=1;AAAA\x1b\\") + TmuxPassthrough("\x1b_Gm=0;BBBB\x1b\\"));
  EXPECT_EQ(TmuxPassthroughEach(""), "");
  // A piece that is no whole sequence, or longer than tmux takes: nothing.
  EXPECT_EQ(TmuxPassthroughEach("\x1b_Gm=0;AAAA"), "");
  EXPECT_EQ(TmuxPassthroughEach(two, TmuxPassthrough("\x1b_Gm=1;AAAA\x1b\\").size() - 1), "");
  EXPECT_EQ(TmuxPassthroughEach(two, TmuxPassthrough("\x1b_Gm=1;AAAA\x1b\\").size()).size(),
            2 * TmuxPassthrough("\x1b_Gm=1;AAAA\x1b\\").size());
}

// The bytes inside tmux's passthrough sequences, unwrapped as tmux does.
std::string Unwrap(std::string_view wrapped) {
  std::string out;
  while (!wrapped.empty()) {
    if (wrapped.rfind("\x1bPtmux;", 0) != 0) return "not wrapped";
    wrapped.remove_prefix(7);
    for (;;) {
      if (wrapped.size() < 2) return "unterminated";
      if (wrapped[0] == '\x1b' && wrapped[1] == '\x1b') {
        out += '\x1b';
        wrapped.remove_prefix(2);
      } else if (wrapped[0] == '\x1b' && wrapped[1] == '\\') {
        wrapped.remove_prefix(2);
        break;
      } else if (wrapped[0] == '\x1b') {
        return "a lone ESC inside";
      } else {
        out += wrapped[0];
        wrapped.remove_prefix(1);
      }
    }
  }
  return out;
}

TEST(PixelPageBytes, InsideTmuxTheImageTravelsWrapped) {
  const Surface page = DrawPage(FifthOfMarchChart());
  const WindowSize window{160, 50, 1600, 1000};
  for (const GraphicsMode mode : {GraphicsMode::kSixel, GraphicsMode::kKitty}) {
    const PixelPage direct = PixelPageBytes(page, mode, window, false);
    const PixelPage wrapped = PixelPageBytes(page, mode, window, true);
    ASSERT_FALSE(direct.image.empty());
    EXPECT_EQ(direct.transfer, "");
    if (mode == GraphicsMode::kSixel) {
      EXPECT_EQ(Unwrap(wrapped.image), direct.image);
      EXPECT_EQ(wrapped.transfer, "");
    } else {
      // Kitty: the image sent first and kept, then placed at the cursor by
      // one short sequence, so that wherever tmux leaves its cursor between
      // the chunks, the image stands where the cursor was sent.
      std::string sent = Unwrap(wrapped.transfer);
      ASSERT_EQ(sent.rfind("\x1b_Gf=100,a=t,q=2,i=1,", 0), 0u) << sent.substr(0, 40);
      EXPECT_EQ(sent.find("a=T"), std::string::npos);
      // The same chunks as shown at once, but for the first one's keys.
      sent.replace(0, std::string("\x1b_Gf=100,a=t,q=2,i=1").size(), "\x1b_Gf=100,a=T,q=2,C=1");
      EXPECT_EQ(sent, direct.image);
      EXPECT_EQ(Unwrap(wrapped.image), "\x1b_Ga=p,i=1,q=2,C=1\x1b\\");
    }
    // The cursor move is for tmux itself: not wrapped.
    EXPECT_EQ(wrapped.cursor, direct.cursor);
  }
}

// A page of noise: no run of equal pixels for sixel's repeat counts to
// shorten, so that its image is long.
Surface NoisePage() {
  Surface page;
  std::uint32_t state = 12345;
  for (int y = 0; y < Surface::kHeight; ++y) {
    for (int x = 0; x < Surface::kWidth; ++x) {
      state = state * 1103515245u + 12345u;
      page.PutPixel(x, y, static_cast<int>((state >> 16) & 15));
    }
  }
  return page;
}

TEST(PixelPageBytes, InsideTmuxAnImageTooLongForThePassthroughIsMadeSmaller) {
  const Surface page = NoisePage();
  const WindowSize window{160, 50, 1600, 1000};
  const PixelPage direct = PixelPageBytes(page, GraphicsMode::kSixel, window, false, {2000, 2000});
  const PixelPage wrapped = PixelPageBytes(page, GraphicsMode::kSixel, window, true, {2000, 2000});
  ASSERT_EQ(direct.placement.factor, 2);
  ASSERT_GT(TmuxPassthrough(direct.image).size(), kTmuxPassthroughLimit)
      << "the enlarged noise passes tmux: no case to test";
  ASSERT_FALSE(wrapped.image.empty());
  EXPECT_EQ(wrapped.placement.factor, 1);
  EXPECT_LE(wrapped.image.size(), kTmuxPassthroughLimit);
  EXPECT_EQ(SixelSize(Unwrap(wrapped.image)), std::make_pair(640, 480));
  EXPECT_EQ(wrapped.cursor, "\x1b[13;49H");  // centred again for the smaller image
}

}  // namespace
}  // namespace vlnoskop
