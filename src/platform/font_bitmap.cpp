/*
 * Draws text by turning each set bit of a glyph into a filled square, clipped to the surface.
 * DrawBitmapText walks the character cells from left to right and passes each square to
 * FillClipped, which cuts it to the visible part before any pixel is put. Positions are 64-bit all
 * the way and are narrowed only for the pixels and the returned extent.
 */
#include "platform/font_bitmap.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "platform/surface.h"

namespace vlnoskop {

namespace {

// Fills the part of the square that lies on the surface; coordinates are
// 64-bit so that no size or position can overflow them.
void FillClipped(Surface& surface, std::int64_t x0, std::int64_t y0, std::int64_t size,
                 int colour) {
  // A square wholly outside gives an empty range, so the loops do nothing: x0 = -6 with size 4
  // runs from 0 to -2.
  const std::int64_t x_from = std::max<std::int64_t>(x0, 0);
  const std::int64_t y_from = std::max<std::int64_t>(y0, 0);
  const std::int64_t x_to = std::min<std::int64_t>(x0 + size, Surface::kWidth);
  const std::int64_t y_to = std::min<std::int64_t>(y0 + size, Surface::kHeight);
  for (std::int64_t py = y_from; py < y_to; ++py) {
    for (std::int64_t px = x_from; px < x_to; ++px) {
      surface.PutPixel(static_cast<int>(px), static_cast<int>(py), colour);
    }
  }
}

int ClampToInt(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX));
}

}  // namespace

TextExtentPx DrawBitmapText(Surface& surface, int x, int y, std::string_view kam, int size) {
  const std::int64_t scale = std::max(size, 1);
  const int colour = surface.Colour();
  const std::int64_t cell_px = kBitmapGlyphPx * scale;
  std::int64_t cell_x = x;
  for (char c : kam) {
    if (cell_x >= Surface::kWidth) break;  // the rest lies right of the surface
    // Cells ending at or before column 0 are skipped but still advance: at x = -20 and size 2 the
    // first cell ends at -4, and the second, from -4 to 12, is drawn in part.
    if (cell_x + cell_px > 0) {
      const auto& glyph = kBitmapFont8x8[static_cast<std::uint8_t>(c)];
      for (int row = 0; row < kBitmapGlyphPx; ++row) {
        for (int col = 0; col < kBitmapGlyphPx; ++col) {
          if ((glyph[row] & (0x80 >> col)) == 0) continue;
          FillClipped(surface, cell_x + col * scale, std::int64_t{y} + row * scale, scale, colour);
        }
      }
    }
    cell_x += cell_px;
  }
  // Counted from the text's length, not from cell_x, because the loop may stop early at the right
  // edge.
  return {ClampToInt(static_cast<std::int64_t>(kam.size()) * cell_px), ClampToInt(cell_px)};
}

}  // namespace vlnoskop
