/*
 * Works out the pixel size and starting cell of the page on a terminal window and turns the page
 * into sixel or kitty escape sequences. PixelPageBytes drives the rest: PlacePage gives the
 * placement, PageImage scales the page to it, and an encoder makes the bytes, which are wrapped
 * when tmux is in between. When they cannot pass through tmux, the round is repeated with a
 * smaller factor. Nothing is kept between calls.
 */
#include "terminal/pixel_page.h"

#include <algorithm>
#include <cstdint>

namespace vlnoskop {

namespace {

constexpr char kEsc = '\x1b';
constexpr std::string_view kStringTerminator = "\x1b\\";

}  // namespace

PagePlacement PlacePage(const WindowSize& window, int max_factor, ImageLimit limit) {
  constexpr int kPageW = Surface::kWidth;
  constexpr int kPageH = Surface::kHeight;
  const int cols = std::max(window.cols, 1);
  const int rows = std::max(window.rows - 1, 1);
  // At least one pixel per cell both ways, so cell_w and cell_h are never 0 where they divide
  // below.
  const bool pixels_known = window.cols > 0 && window.rows > 0 && window.xpixel >= window.cols &&
                            window.ypixel >= window.rows;
  const int cell_w = pixels_known ? window.xpixel / window.cols : 8;
  const int cell_h = pixels_known ? window.ypixel / window.rows : 16;
  // In 64 bits: a window of 65535 cells of 65535 pixels stays countable.
  const std::int64_t area_w = std::int64_t{cols} * cell_w;
  const std::int64_t area_h = std::int64_t{rows} * cell_h;

  // The image fits the window and the terminal's limit.
  const std::int64_t fit_w =
      limit.width_px > 0 ? std::min<std::int64_t>(area_w, limit.width_px) : area_w;
  const std::int64_t fit_h =
      limit.height_px > 0 ? std::min<std::int64_t>(area_h, limit.height_px) : area_h;

  PagePlacement p;
  // Zero as soon as one dimension is smaller than the page, which selects the shrinking branch.
  const std::int64_t whole = std::min(fit_w / kPageW, fit_h / kPageH);
  if (whole >= 1) {
    p.factor = static_cast<int>(
        std::clamp<std::int64_t>(pixels_known ? whole : 1, 1, std::max(max_factor, 1)));
    p.width_px = kPageW * p.factor;
    p.height_px = kPageH * p.factor;
  } else {
    // Smaller than the page: the largest 4:3 image that fits.
    const std::int64_t by_height = fit_h * kPageW / kPageH;
    // With a 4:3 page, 600 x 300 usable pixels give by_height 400, so the image becomes 400 x 300.
    p.width_px = static_cast<int>(std::max<std::int64_t>(std::min(fit_w, by_height), 1));
    p.height_px = std::max(static_cast<int>(std::int64_t{p.width_px} * kPageH / kPageW), 1);
  }
  // Rounded up, since a partly covered cell counts: 401 pixels over cells 8 wide take 51.
  p.cols = std::min<std::int64_t>(cols, (p.width_px + cell_w - 1) / cell_w);
  p.rows = std::min<std::int64_t>(rows, (p.height_px + cell_h - 1) / cell_h);
  // Centred to the nearest cell below and left of the exact middle.
  p.col = static_cast<int>(std::max<std::int64_t>((area_w - p.width_px) / 2 / cell_w, 0));
  p.row = static_cast<int>(std::max<std::int64_t>((area_h - p.height_px) / 2 / cell_h, 0));
  return p;
}

IndexedImage PageImage(const Surface& page, const PagePlacement& placement) {
  if (placement.width_px >= Surface::kWidth && placement.height_px >= Surface::kHeight) {
    return ScalePageUp(page, placement.factor);
  }
  return ScalePageDown(page, placement.width_px, placement.height_px);
}

std::string TmuxPassthrough(std::string_view sequence) {
  std::string out = "\x1bPtmux;";
  // The wrapping itself takes 9 bytes (7 before, 2 after); the rest is room for a few doubled
  // ESCs, and more of them only make the string grow.
  out.reserve(sequence.size() + 16);
  for (char c : sequence) {
    if (c == kEsc) out += kEsc;  // tmux wants every ESC inside doubled
    out += c;
  }
  out += kStringTerminator;
  return out;
}

std::string TmuxPassthroughEach(std::string_view sequences, std::size_t limit) {
  std::string out;
  while (!sequences.empty()) {
    const std::size_t end = sequences.find(kStringTerminator);
    // Bytes left over without a terminator discard everything wrapped so far, so a caller never
    // gets part of an image.
    if (end == std::string_view::npos) return {};
    std::string wrapped = TmuxPassthrough(sequences.substr(0, end + kStringTerminator.size()));
    if (wrapped.size() > limit) return {};
    out += wrapped;
    sequences.remove_prefix(end + kStringTerminator.size());
  }
  return out;
}

PixelPage PixelPageBytes(const Surface& page, GraphicsMode mode, const WindowSize& window,
                         bool through_tmux, ImageLimit sixel_limit) {
  PixelPage out;
  if (mode == GraphicsMode::kCells) return out;
  const bool sixel = mode == GraphicsMode::kSixel;
  const bool limit_known = sixel_limit.width_px > 0 && sixel_limit.height_px > 0;
  const ImageLimit limit = sixel && limit_known ? sixel_limit : ImageLimit{};
  for (int max_factor = sixel && !limit_known ? 1 : kMaxPageFactor; max_factor >= 1; --max_factor) {
    out.placement = PlacePage(window, max_factor, limit);
    // Less than one sixel band of six rows is no chart; the cells show more.
    if (out.placement.height_px < kSmallestImageHeight) return {};
    // Continues from the factor really used: with a cap of 6 in a window that holds 3, the next
    // round tries 2 instead of encoding the same image again at 5, 4 and 3.
    if (out.placement.factor < max_factor) max_factor = out.placement.factor;
    const IndexedImage image = PageImage(page, out.placement);
    // Kitty shows the image at its own pixel size: the terminal's own
    // scaling would blur it.
    const bool kitty_apart = !sixel && through_tmux;
    std::string bytes = sixel         ? EncodeSixel(image)
                        : kitty_apart ? EncodeKittyTransmit(image, kKittyImageId)
                                      : EncodeKitty(image, 0, 0);
    if (bytes.empty()) return {};
    // Only this step can empty the bytes and so lead to another round; without tmux the first
    // round is the last.
    if (through_tmux) bytes = TmuxPassthroughEach(bytes);
    if (!bytes.empty()) {
      if (kitty_apart) {
        out.transfer = std::move(bytes);
        out.image = TmuxPassthrough(KittyPlacement(kKittyImageId));
      } else {
        out.image = std::move(bytes);
      }
      break;
    }
  }
  if (out.image.empty()) return {};
  // The placement counts from 0 but the cursor sequence from 1: row 4, column 10 becomes "5;11".
  out.cursor = "\x1b[" + std::to_string(out.placement.row + 1) + ";" +
               std::to_string(out.placement.col + 1) + "H";
  return out;
}

}  // namespace vlnoskop
