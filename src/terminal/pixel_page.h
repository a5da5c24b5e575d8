// Where and how large a graphics page is shown in pixels (sixel or kitty),
// and how its bytes travel through tmux. Pure functions: the terminal console
// measures the window, asks the terminal, and writes what these make.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/surface.h"
#include "terminal/chart_render.h"

namespace vlnoskop {

// The image of the page on a terminal window, and the cell where it starts.
struct PagePlacement {
  int factor = 1;  // the page enlarged by this whole factor; 1 when shown at or below its size
  int width_px = 0;
  int height_px = 0;
  int col = 0;  // the image's top-left cell, counted from 0
  int row = 0;
  int cols = 0;  // cells covered
  int rows = 0;
};

// A terminal window: its size in cells, and in pixels as TIOCGWINSZ reports
// it (0 when the terminal does not tell).
struct WindowSize {
  int cols = 0;
  int rows = 0;
  int xpixel = 0;
  int ypixel = 0;

  friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

// The largest image a terminal takes, in pixels (0: no limit known).
struct ImageLimit {
  int width_px = 0;
  int height_px = 0;
};

// The page on the window. The pixel size is the one TIOCGWINSZ gives: it is
// the pane's own inside tmux too (an answer to CSI 14 t would be the outer
// window's). The last row stays free (an image reaching the bottom row would
// scroll the screen). In a window larger than the page the page is enlarged
// by the largest whole factor that fits the window and the limit (at most
// max_factor), so that every page pixel stays a crisp square; where less
// than the page fits, it is shrunk with its 4:3 shape kept. Either way it is
// centred on the window. Without a pixel size a cell of 8 x 16 pixels is
// assumed and the page is never enlarged.
PagePlacement PlacePage(const WindowSize& window, int max_factor = kMaxPageFactor,
                        ImageLimit limit = {});

// The image of the page at that placement: enlarged, as it is, or shrunk.
IndexedImage PageImage(const Surface& page, const PagePlacement& placement);

// One escape sequence wrapped in tmux's passthrough (DCS tmux; ... ST with
// every ESC inside doubled), which tmux hands to the terminal it runs in.
std::string TmuxPassthrough(std::string_view sequence);

// tmux drops a passthrough sequence longer than its input buffer (1 MiB);
// a little is kept back for the wrapping itself.
inline constexpr std::size_t kTmuxPassthroughLimit = 1024 * 1024 - 1024;

// Escape sequences (each ending in ST, ESC \) wrapped one by one for tmux,
// so that a kitty image's chunks pass separately; empty when a wrapped
// sequence would be longer than `limit`, or the bytes are not whole
// sequences: tmux would drop or garble it.
std::string TmuxPassthroughEach(std::string_view sequences,
                                std::size_t limit = kTmuxPassthroughLimit);

// The bytes that show the page in pixels on the window: `cursor` moves the
// cursor to the image's first cell, `image` is the image (sixel or kitty),
// each of its sequences wrapped for tmux when through_tmux. A sixel image
// is enlarged only within the largest size the terminal said it takes
// (sixel_limit; none said: not at all), as a terminal drops a larger one;
// kitty takes any. Inside tmux an image too long for the passthrough is
// made one factor smaller, down to the page's own size. An empty image when
// it cannot be made or cannot pass, or would be less than
// kSmallestImageHeight pixels high: the caller shows cells instead.
inline constexpr int kSmallestImageHeight = 6;
//
// Through tmux a kitty image goes in two parts: `transfer` (the image kept
// by the terminal under kKittyImageId, not shown), written before the
// cursor is moved, and `image` then only places it.
inline constexpr int kKittyImageId = 1;
struct PixelPage {
  PagePlacement placement;
  std::string transfer;
  std::string cursor;
  std::string image;
};
PixelPage PixelPageBytes(const Surface& page, GraphicsMode mode, const WindowSize& window,
                         bool through_tmux, ImageLimit sixel_limit = {});

}  // namespace vlnoskop
