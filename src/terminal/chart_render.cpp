#include "terminal/chart_render.h"

#include <sixel.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "platform/kamenicky.h"
#include "terminal/colours.h"

namespace vlnoskop {

namespace {

constexpr int kPageW = Surface::kWidth;
constexpr int kPageH = Surface::kHeight;
static_assert(kPageW % 8 == 0);

// Colour counts of a block of page pixels.
using Histogram = std::array<int, 16>;

// The most frequent lit (non-black) colour, the higher index on a tie; black
// only when nothing is lit. A thin line in a block of black keeps its colour.
std::uint8_t DominantLitColour(const Histogram& counts) {
  std::uint8_t best = 0;
  int best_count = 0;
  for (int c = 1; c < 16; ++c) {
    if (counts[c] > 0 && counts[c] >= best_count) {
      best = static_cast<std::uint8_t>(c);
      best_count = counts[c];
    }
  }
  return best;
}

// Start of part i when `total` items are split into `parts` equal parts.
int PartStart(std::int64_t i, std::int64_t total, std::int64_t parts) {
  return static_cast<int>(i * total / parts);
}

// ---- sixel ------------------------------------------------------------------

int AppendSixel(char* data, int size, void* priv) {
  static_cast<std::string*>(priv)->append(data, static_cast<std::size_t>(size));
  return 0;
}

std::string Base64(const std::string& bytes) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const std::uint32_t v = (static_cast<std::uint8_t>(bytes[i]) << 16) |
                            (static_cast<std::uint8_t>(bytes[i + 1]) << 8) |
                            static_cast<std::uint8_t>(bytes[i + 2]);
    out += kDigits[(v >> 18) & 63];
    out += kDigits[(v >> 12) & 63];
    out += kDigits[(v >> 6) & 63];
    out += kDigits[v & 63];
  }
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    std::uint32_t v = static_cast<std::uint8_t>(bytes[i]) << 16;
    if (rest == 2) v |= static_cast<std::uint8_t>(bytes[i + 1]) << 8;
    out += kDigits[(v >> 18) & 63];
    out += kDigits[(v >> 12) & 63];
    out += rest == 2 ? kDigits[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

// ---- cells ------------------------------------------------------------------
//
// The cell view is made in three steps: braille dots from the framebuffer,
// the texts laid over them as letters, and the escape sequences that write
// the grid.

int SgrForeground(std::uint8_t colour) {
  const int terminal = TerminalColourOfDos(colour);
  return terminal >= 8 ? 90 + terminal - 8 : 30 + terminal;
}

struct ChartCell {
  char32_t ch = U' ';
  std::uint8_t colour = 0;
};

// The grid of the whole area, and where the chart's own cells begin in it:
// the chart is centred, as the text page is (an odd cell left over goes
// below and to the right of it).
struct CellGrid {
  int cols = 0;
  int rows = 0;
  int col0 = 0;
  int row0 = 0;
  std::vector<ChartCell> cells;

  CellGrid(int c, int r) : cols(c), rows(r), cells(static_cast<std::size_t>(c) * r) {}
  const ChartCell& At(std::int64_t row, std::int64_t col) const {
    return cells[static_cast<std::size_t>(row * cols + col)];
  }
  // A cell of the chart, counted from the chart's own top-left cell; what
  // falls outside the area is dropped.
  void Put(std::int64_t row, std::int64_t col, ChartCell cell) {
    row += row0;
    col += col0;
    if (row < 0 || row >= rows || col < 0 || col >= cols) return;
    cells[static_cast<std::size_t>(row * cols + col)] = cell;
  }
};

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// Page pixels and braille dots: a braille cell is 2 x 4 dots; with cells
// twice as high as wide the dots are square, and one dot covers
// px_num / px_den page pixels each way.
struct DotScale {
  std::int64_t px_num = 1;
  std::int64_t px_den = 1;

  DotScale(int cols, int rows) {
    const std::int64_t dots_w = 2 * std::int64_t{cols};
    const std::int64_t dots_h = 4 * std::int64_t{rows};
    const bool width_limited = std::int64_t{kPageW} * dots_h >= std::int64_t{kPageH} * dots_w;
    px_num = width_limited ? kPageW : kPageH;
    px_den = width_limited ? dots_w : dots_h;
  }
  std::int64_t DotStart(std::int64_t i) const { return i * px_num / px_den; }
  std::int64_t DotEnd(std::int64_t i) const {
    return std::max(DotStart(i + 1), DotStart(i) + 1);  // at least one pixel
  }
  std::int64_t ColOf(std::int64_t x) const { return FloorDiv(x * px_den, 2 * px_num); }
  std::int64_t RowOf(std::int64_t y) const { return FloorDiv(y * px_den, 4 * px_num); }
  // The cells the whole page takes, each way.
  std::int64_t PageCols() const { return ColOf(kPageW - 1) + 1; }
  std::int64_t PageRows() const { return RowOf(kPageH - 1) + 1; }
};

// The lit pixels of the page, row by row and left to right, without those
// of its texts: a text's glyphs become letters, so that none of their
// pixels may stand as a dot beside or inside a word. A chart lights few of
// its pixels: counting only those keeps the cell view cheap at any size.
struct LitPixels {
  std::vector<std::int32_t> row_start;  // kPageH + 1 entries into xs and colours
  std::vector<std::int16_t> xs;
  std::vector<std::uint8_t> colours;

  explicit LitPixels(const Surface& page) : row_start(kPageH + 1, 0) {
    std::vector<std::uint8_t> pixels = page.Pixels();
    xs.reserve(8192);
    colours.reserve(8192);
    for (const SurfaceText& t : page.Texts()) {
      const int x0 = std::clamp(t.x, 0, kPageW);
      const int y0 = std::clamp(t.y, 0, kPageH);
      const int x1 =
          static_cast<int>(std::clamp<std::int64_t>(std::int64_t{t.x} + t.width_px, 0, kPageW));
      const int y1 =
          static_cast<int>(std::clamp<std::int64_t>(std::int64_t{t.y} + t.height_px, 0, kPageH));
      for (int y = y0; y < y1; ++y) {
        std::fill_n(pixels.begin() + static_cast<std::ptrdiff_t>(y) * kPageW + x0, x1 - x0, 0);
      }
    }
    for (int y = 0; y < kPageH; ++y) {
      const std::uint8_t* row = pixels.data() + static_cast<std::ptrdiff_t>(y) * kPageW;
      for (int x = 0; x < kPageW; x += 8) {
        // Eight black pixels at a time (a row is a whole number of eights).
        std::uint64_t eight = 0;
        std::memcpy(&eight, row + x, sizeof eight);
        if (eight == 0) continue;
        for (int k = x; k < x + 8; ++k) {
          if (row[k] == 0) continue;
          xs.push_back(static_cast<std::int16_t>(k));
          colours.push_back(row[k] & 0x0F);
        }
      }
      row_start[static_cast<std::size_t>(y) + 1] = static_cast<std::int32_t>(xs.size());
    }
  }

  std::span<const std::int16_t> XsOf(std::int64_t y) const {
    const auto at = static_cast<std::size_t>(row_start[static_cast<std::size_t>(y)]);
    const auto end = static_cast<std::size_t>(row_start[static_cast<std::size_t>(y) + 1]);
    return std::span<const std::int16_t>(xs).subspan(at, end - at);
  }
  std::span<const std::uint8_t> ColoursOf(std::int64_t y) const {
    const auto at = static_cast<std::size_t>(row_start[static_cast<std::size_t>(y)]);
    const auto end = static_cast<std::size_t>(row_start[static_cast<std::size_t>(y) + 1]);
    return std::span<const std::uint8_t>(colours).subspan(at, end - at);
  }
};

// Braille dot bits, by dot column and dot row within a cell.
constexpr std::uint8_t kBrailleBit[2][4] = {{0x01, 0x02, 0x04, 0x40}, {0x08, 0x10, 0x20, 0x80}};

// A dot is set where its block of page pixels has any lit colour; the cell
// takes the dominant lit colour of all its dots' pixels. Made one row of
// cells at a time from the lit pixels alone: each lit pixel goes to the dots
// whose blocks hold it (one when the page is shrunk, several side by side
// when it is enlarged).
void DrawBrailleDots(const LitPixels& lit, const DotScale& scale, CellGrid& grid) {
  const std::int64_t page_rows = std::min<std::int64_t>(scale.PageRows(), grid.rows);
  const std::int64_t page_cols = std::min<std::int64_t>(scale.PageCols(), grid.cols);
  const std::int64_t n = scale.px_num;
  const std::int64_t d = scale.px_den;
  std::vector<Histogram> counts(static_cast<std::size_t>(page_cols));
  std::vector<std::uint8_t> bits(static_cast<std::size_t>(page_cols));
  for (std::int64_t row = 0; row < page_rows; ++row) {
    std::fill(counts.begin(), counts.end(), Histogram{});
    std::fill(bits.begin(), bits.end(), 0);
    for (int dr = 0; dr < 4; ++dr) {
      const std::int64_t j = 4 * row + dr;
      const std::int64_t y0 = scale.DotStart(j);
      const std::int64_t y1 = std::min<std::int64_t>(scale.DotEnd(j), kPageH);
      for (std::int64_t y = y0; y < y1; ++y) {
        const auto xs = lit.XsOf(y);
        const auto colours = lit.ColoursOf(y);
        for (std::size_t k = 0; k < xs.size(); ++k) {
          const std::int64_t x = xs[k];
          // The dots i with DotStart(i) <= x < DotEnd(i).
          const std::int64_t last = ((x + 1) * d - 1) / n;
          const std::int64_t first = std::min(last, (x * d + n - 1) / n);
          for (std::int64_t i = first; i <= last; ++i) {
            const std::int64_t col = i / 2;
            if (col >= page_cols) break;
            ++counts[static_cast<std::size_t>(col)][colours[k]];
            bits[static_cast<std::size_t>(col)] |= kBrailleBit[i % 2][dr];
          }
        }
      }
    }
    for (std::int64_t col = 0; col < page_cols; ++col) {
      const std::uint8_t b = bits[static_cast<std::size_t>(col)];
      if (b == 0) continue;
      grid.Put(row, col,
               ChartCell{0x2800 + char32_t{b},
                         DominantLitColour(counts[static_cast<std::size_t>(col)])});
    }
  }
}

// Texts: first the cells under every text's drawn extent are cleared, then
// each text's letters go into the row through the middle of it (a later
// text's letters over an earlier one's where they meet). Cleared all before
// any letter is written, the extent of a text below another (the "CYKLUS"
// under each name) cannot wipe the letters of the one above it.
void OverlayTexts(const Surface& page, const DotScale& scale, CellGrid& grid) {
  // The cells a text takes; no text is larger than the area it may show in.
  const auto extent = [&scale](const SurfaceText& t) {
    const std::int64_t w = std::max(t.width_px, 1);
    const std::int64_t h = std::max(t.height_px, 1);
    struct {
      std::int64_t c0, c1, r0, r1;
    } e{scale.ColOf(t.x), scale.ColOf(std::int64_t{t.x} + w - 1), scale.RowOf(t.y),
        scale.RowOf(std::int64_t{t.y} + h - 1)};
    return e;
  };
  const std::int64_t lo_row = -grid.row0;
  const std::int64_t hi_row = grid.rows - 1 - grid.row0;
  const std::int64_t lo_col = -grid.col0;
  const std::int64_t hi_col = grid.cols - 1 - grid.col0;
  for (const SurfaceText& t : page.Texts()) {
    const auto e = extent(t);
    for (std::int64_t r = std::max(e.r0, lo_row); r <= std::min(e.r1, hi_row); ++r) {
      for (std::int64_t c = std::max(e.c0, lo_col); c <= std::min(e.c1, hi_col); ++c) {
        grid.Put(r, c, ChartCell{});
      }
    }
  }
  for (const SurfaceText& t : page.Texts()) {
    const auto e = extent(t);
    const std::int64_t h = std::max(t.height_px, 1);
    const std::int64_t letter_row = scale.RowOf(FloorDiv(2 * std::int64_t{t.y} + h, 2));
    if (letter_row < lo_row || letter_row > hi_row) continue;
    for (std::size_t i = 0; i < t.kam.size(); ++i) {
      const std::int64_t c = e.c0 + static_cast<std::int64_t>(i);
      if (c < lo_col) continue;
      if (c > hi_col) break;
      grid.Put(letter_row, c,
               ChartCell{KamDisplayGlyph(static_cast<std::uint8_t>(t.kam[i])), t.colour});
    }
  }
}

// Every row from its first cell, on black; a colour is sent only when a
// visible character needs another one than the last.
std::string CellEscapes(const CellGrid& grid) {
  std::string out = "\x1b[0;40m";  // the page is black
  // Each cell takes at most 3 bytes of UTF-8; rows and colours a few more.
  out.reserve(static_cast<std::size_t>(grid.cols) * grid.rows * 3 +
              static_cast<std::size_t>(grid.rows) * 16 + 256);
  int current_fg = -1;
  for (int row = 0; row < grid.rows; ++row) {
    out += "\x1b[" + std::to_string(row + 1) + ";1H";
    for (int col = 0; col < grid.cols; ++col) {
      const ChartCell& cell = grid.At(row, col);
      if (cell.ch != U' ') {
        const int fg = SgrForeground(cell.colour);
        if (fg != current_fg) {
          out += "\x1b[" + std::to_string(fg) + "m";
          current_fg = fg;
        }
      }
      AppendUtf8(out, cell.ch);
    }
  }
  out += "\x1b[0m";
  return out;
}

}  // namespace

IndexedImage ScalePageToFit(const Surface& page, int width_px, int height_px) {
  if (width_px <= 0 || height_px <= 0) return ScalePageDown(page, kPageW, kPageH);
  const std::int64_t by_height = std::int64_t{height_px} * kPageW / kPageH;
  const int width =
      std::max(static_cast<int>(std::min<std::int64_t>({kPageW, width_px, by_height})), 1);
  const int height = std::max(static_cast<int>(std::int64_t{width} * kPageH / kPageW), 1);
  return ScalePageDown(page, width, height);
}

IndexedImage ScalePageDown(const Surface& page, int width_px, int height_px) {
  IndexedImage image;
  image.width = std::clamp(width_px, 1, kPageW);
  image.height = std::clamp(height_px, 1, kPageH);
  image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
  // The lit colours from the one drawn first to the one drawn last.
  std::array<std::uint8_t, 16> rank{};
  for (int c = 1; c < 16; ++c) {
    for (int d = 1; d < 16; ++d) {
      if (page.LastDrawn(d) < page.LastDrawn(c) ||
          (page.LastDrawn(d) == page.LastDrawn(c) && d < c))
        ++rank[static_cast<std::size_t>(c)];
    }
  }
  const std::vector<std::uint8_t>& pixels = page.Pixels();
  for (int dy = 0; dy < image.height; ++dy) {
    const int y0 = PartStart(dy, kPageH, image.height);
    const int y1 = PartStart(dy + 1, kPageH, image.height);
    for (int dx = 0; dx < image.width; ++dx) {
      const int x0 = PartStart(dx, kPageW, image.width);
      const int x1 = PartStart(dx + 1, kPageW, image.width);
      std::uint8_t top = 0;
      for (int y = y0; y < y1; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * kPageW;
        for (int x = x0; x < x1; ++x) {
          const std::uint8_t c = pixels[row + static_cast<std::size_t>(x)] & 0x0F;
          if (c != 0 && (top == 0 || rank[c] > rank[top])) top = c;
        }
      }
      image.pixels[static_cast<std::size_t>(dy) * image.width + dx] = top;
    }
  }
  return image;
}

std::string EncodeSixel(const IndexedImage& image) {
  if (!IsWellFormed(image)) return {};
  // libsixel reads the pixels but takes them without const.
  std::vector<std::uint8_t> pixels = image.pixels;
  for (std::uint8_t& p : pixels) p &= 0x0F;
  std::string out;
  sixel_output_t* output = nullptr;
  if (SIXEL_FAILED(sixel_output_new(&output, AppendSixel, &out, nullptr))) return {};
  sixel_dither_t* dither = nullptr;
  if (SIXEL_FAILED(sixel_dither_new(&dither, 16, nullptr))) {
    sixel_output_unref(output);
    return {};
  }
  unsigned char palette[16 * 3];
  for (int i = 0; i < 16; ++i) {
    palette[i * 3] = kVgaPalette[i].r;
    palette[i * 3 + 1] = kVgaPalette[i].g;
    palette[i * 3 + 2] = kVgaPalette[i].b;
  }
  sixel_dither_set_palette(dither, palette);
  // The pixels are palette indices already: no quantising, no diffusion.
  sixel_dither_set_pixelformat(dither, SIXEL_PIXELFORMAT_PAL8);
  sixel_dither_set_diffusion_type(dither, SIXEL_DIFFUSE_NONE);
  const SIXELSTATUS status =
      sixel_encode(pixels.data(), image.width, image.height, 8, dither, output);
  sixel_dither_unref(dither);
  sixel_output_unref(output);
  if (SIXEL_FAILED(status)) return {};
  return out;
}

namespace {

// The image's PNG in base64 chunks of at most 4096 characters, as the
// protocol asks; `first` holds the keys of the first chunk.
std::string KittyChunks(const IndexedImage& image, const std::string& first) {
  constexpr std::size_t kChunk = 4096;
  const std::string png = EncodePng(image);
  if (png.empty()) return {};
  const std::string data = Base64(png);
  std::string out;
  std::size_t at = 0;
  do {
    const std::size_t n = std::min(kChunk, data.size() - at);
    const bool more = at + n < data.size();
    out += "\x1b_G";
    out += at == 0 ? first + "," : std::string("q=2,");
    out += more ? "m=1;" : "m=0;";
    out.append(data, at, n);
    out += "\x1b\\";
    at += n;
  } while (at < data.size());
  return out;
}

}  // namespace

std::string EncodeKittyTransmit(const IndexedImage& image, int image_id) {
  // a=t: transmit only; q=2: no replies, which would arrive as typed keys.
  return KittyChunks(image, "f=100,a=t,q=2,i=" + std::to_string(image_id));
}

std::string KittyPlacement(int image_id) {
  // C=1: the cursor stays, so nothing scrolls.
  return "\x1b_Ga=p,i=" + std::to_string(image_id) + ",q=2,C=1\x1b\\";
}

std::string EncodeKitty(const IndexedImage& image, int cols, int rows) {
  // f=100: PNG; a=T: transmit and show; q=2: no replies, which would arrive
  // as typed keys; C=1: the cursor stays, so nothing scrolls. Empty when
  // there is nothing to show: the caller draws cells instead.
  std::string first = "f=100,a=T,q=2,C=1";
  if (cols > 0 && rows > 0) first += ",c=" + std::to_string(cols) + ",r=" + std::to_string(rows);
  return KittyChunks(image, first);
}

std::string RenderCells(const Surface& page, int cols, int rows) {
  cols = std::clamp(cols, 0, kMaxCellsPerSide);
  rows = std::clamp(rows, 0, kMaxCellsPerSide);
  if (cols == 0 || rows == 0) return "\x1b[0m";
  const DotScale scale(cols, rows);
  CellGrid grid(cols, rows);
  grid.col0 = static_cast<int>(std::max<std::int64_t>((cols - scale.PageCols()) / 2, 0));
  grid.row0 = static_cast<int>(std::max<std::int64_t>((rows - scale.PageRows()) / 2, 0));
  DrawBrailleDots(LitPixels(page), scale, grid);
  OverlayTexts(page, scale, grid);
  return CellEscapes(grid);
}

}  // namespace vlnoskop
