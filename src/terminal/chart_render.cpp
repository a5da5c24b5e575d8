#include "terminal/chart_render.h"

#include <sixel.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "platform/kamenicky.h"
#include "terminal/colours.h"

namespace vlnoskop {

namespace {

constexpr int kPageW = Surface::kWidth;
constexpr int kPageH = Surface::kHeight;

// Colour counts of a block of page pixels.
using Histogram = std::array<int, 16>;

void CountBlock(const Surface& page, int x0, int y0, int x1, int y1, Histogram& counts) {
  const auto& pixels = page.Pixels();
  for (int y = std::max(y0, 0); y < std::min(y1, kPageH); ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * kPageW;
    for (int x = std::max(x0, 0); x < std::min(x1, kPageW); ++x) ++counts[pixels[row + x]];
  }
}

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

struct CellGrid {
  int cols = 0;
  int rows = 0;
  std::vector<ChartCell> cells;

  CellGrid(int c, int r) : cols(c), rows(r), cells(static_cast<std::size_t>(c) * r) {}
  ChartCell& At(std::int64_t row, std::int64_t col) {
    return cells[static_cast<std::size_t>(row * cols + col)];
  }
  const ChartCell& At(std::int64_t row, std::int64_t col) const {
    return cells[static_cast<std::size_t>(row * cols + col)];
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
};

// Braille dot bits, by dot column and dot row within a cell.
constexpr std::uint8_t kBrailleBit[2][4] = {{0x01, 0x02, 0x04, 0x40}, {0x08, 0x10, 0x20, 0x80}};

// A dot is set where its block of page pixels has any lit colour; the cell
// takes the dominant lit colour of all its dots' pixels.
void DrawBrailleDots(const Surface& page, const DotScale& scale, CellGrid& grid) {
  for (int row = 0; row < grid.rows; ++row) {
    for (int col = 0; col < grid.cols; ++col) {
      std::uint8_t bits = 0;
      Histogram cell_counts{};
      for (int dc = 0; dc < 2; ++dc) {
        const std::int64_t i = 2 * std::int64_t{col} + dc;
        const std::int64_t x0 = scale.DotStart(i);
        if (x0 >= kPageW) continue;
        for (int dr = 0; dr < 4; ++dr) {
          const std::int64_t j = 4 * std::int64_t{row} + dr;
          const std::int64_t y0 = scale.DotStart(j);
          if (y0 >= kPageH) continue;
          Histogram counts{};
          CountBlock(page, static_cast<int>(x0), static_cast<int>(y0),
                     static_cast<int>(std::min<std::int64_t>(scale.DotEnd(i), kPageW)),
                     static_cast<int>(std::min<std::int64_t>(scale.DotEnd(j), kPageH)), counts);
          if (DominantLitColour(counts) != 0) bits |= kBrailleBit[dc][dr];
          for (int c = 0; c < 16; ++c) cell_counts[c] += counts[c];
        }
      }
      if (bits != 0)
        grid.At(row, col) = ChartCell{0x2800 + char32_t{bits}, DominantLitColour(cell_counts)};
    }
  }
}

// Texts: the cells under a text's drawn extent are cleared of its glyph
// dots, and its letters go into the row through the middle of it.
void OverlayTexts(const Surface& page, const DotScale& scale, CellGrid& grid) {
  for (const SurfaceText& t : page.Texts()) {
    const std::int64_t w = std::max(t.width_px, 1);
    const std::int64_t h = std::max(t.height_px, 1);
    const std::int64_t c0 = scale.ColOf(t.x);
    const std::int64_t c1 = scale.ColOf(std::int64_t{t.x} + w - 1);
    const std::int64_t r0 = scale.RowOf(t.y);
    const std::int64_t r1 = scale.RowOf(std::int64_t{t.y} + h - 1);
    for (std::int64_t r = std::max<std::int64_t>(r0, 0);
         r <= std::min<std::int64_t>(r1, grid.rows - 1); ++r) {
      for (std::int64_t c = std::max<std::int64_t>(c0, 0);
           c <= std::min<std::int64_t>(c1, grid.cols - 1); ++c) {
        grid.At(r, c) = ChartCell{};
      }
    }
    const std::int64_t letter_row = scale.RowOf(FloorDiv(2 * std::int64_t{t.y} + h, 2));
    if (letter_row < 0 || letter_row >= grid.rows) continue;
    for (std::size_t i = 0; i < t.kam.size(); ++i) {
      const std::int64_t c = c0 + static_cast<std::int64_t>(i);
      if (c < 0) continue;
      if (c >= grid.cols) break;
      grid.At(letter_row, c) =
          ChartCell{KamDisplayGlyph(static_cast<std::uint8_t>(t.kam[i])), t.colour};
    }
  }
}

// Every row from its first cell, on black; a colour is sent only when a
// visible character needs another one than the last.
std::string CellEscapes(const CellGrid& grid) {
  std::string out = "\x1b[0;40m";  // the page is black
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
  for (int dy = 0; dy < image.height; ++dy) {
    const int y0 = PartStart(dy, kPageH, image.height);
    const int y1 = PartStart(dy + 1, kPageH, image.height);
    for (int dx = 0; dx < image.width; ++dx) {
      const int x0 = PartStart(dx, kPageW, image.width);
      const int x1 = PartStart(dx + 1, kPageW, image.width);
      Histogram counts{};
      CountBlock(page, x0, y0, x1, y1, counts);
      image.pixels[static_cast<std::size_t>(dy) * image.width + dx] = DominantLitColour(counts);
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

std::string EncodeKitty(const IndexedImage& image, int cols, int rows) {
  // Chunks of at most 4096 base64 characters, as the protocol asks.
  constexpr std::size_t kChunk = 4096;
  const std::string png = EncodePng(image);
  if (png.empty()) return {};  // nothing to show: the caller draws cells instead
  const std::string data = Base64(png);
  std::string out;
  std::size_t at = 0;
  do {
    const std::size_t n = std::min(kChunk, data.size() - at);
    const bool more = at + n < data.size();
    out += "\x1b_G";
    if (at == 0) {
      // f=100: PNG; a=T: transmit and show; q=2: no replies, which would
      // arrive as typed keys; C=1: the cursor stays, so nothing scrolls.
      out += "f=100,a=T,q=2,C=1";
      if (cols > 0 && rows > 0) {
        out += ",c=" + std::to_string(cols) + ",r=" + std::to_string(rows);
      }
      out += ",";
    } else {
      out += "q=2,";
    }
    out += more ? "m=1;" : "m=0;";
    out.append(data, at, n);
    out += "\x1b\\";
    at += n;
  } while (at < data.size());
  return out;
}

std::string RenderCells(const Surface& page, int cols, int rows) {
  cols = std::clamp(cols, 0, kMaxCellsPerSide);
  rows = std::clamp(rows, 0, kMaxCellsPerSide);
  if (cols == 0 || rows == 0) return "\x1b[0m";
  const DotScale scale(cols, rows);
  CellGrid grid(cols, rows);
  DrawBrailleDots(page, scale, grid);
  OverlayTexts(page, scale, grid);
  return CellEscapes(grid);
}

}  // namespace vlnoskop
