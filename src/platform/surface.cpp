#include "platform/surface.h"

#include <cstdlib>

#include "platform/font_bitmap.h"
#include "platform/font_stroked.h"

namespace vlnoskop {

const std::array<Rgb, 16> kVgaPalette = {{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

// The stroked font is there exactly when it was found at build time.
Surface::Surface()
    : pixels_(static_cast<std::size_t>(kWidth) * kHeight, 0),
      stroked_available_(kStrokedFontAvailable) {}

void Surface::SetColour(int colour) {
  colour_ = colour & 0x0F;
}

void Surface::PutPixel(int x, int y, int colour) {
  if (x < 0 || x >= kWidth || y < 0 || y >= kHeight) return;
  pixels_[static_cast<std::size_t>(y) * kWidth + x] = static_cast<std::uint8_t>(colour & 0x0F);
  last_drawn_[colour & 0x0F] = ++pixels_drawn_;
}

std::uint8_t Surface::Pixel(int x, int y) const {
  if (x < 0 || x >= kWidth || y < 0 || y >= kHeight) return 0;
  return pixels_[static_cast<std::size_t>(y) * kWidth + x];
}

void Surface::Line(int x0, int y0, int x1, int y1) {
  // Bresenham: every step moves one pixel along the major axis.
  const int dx = std::abs(x1 - x0);
  const int dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1;
  const int sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    PutPixel(x0, y0, colour_);
    if (x0 == x1 && y0 == y1) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

void Surface::SetFont(SurfaceFont font, int size) {
  font_ = font;
  size_ = size < 1 ? 1 : size;
}

// Without the stroked font the text goes out in the bitmap font at size 1,
// and the record says so, so that the cell view places what was drawn.
void Surface::Text(int x, int y, std::string_view kam) {
  SurfaceText t;
  t.x = x;
  t.y = y;
  t.kam = std::string(kam);
  t.colour = static_cast<std::uint8_t>(colour_);
  t.font = font_;
  t.size = size_;
  if (t.font == SurfaceFont::kStroked && !stroked_available_) {
    t.font = SurfaceFont::kBitmap8x8;
    t.size = 1;
  }
  const TextExtentPx extent = t.font == SurfaceFont::kStroked
                                  ? DrawStrokedText(*this, x, y, kam, t.size)
                                  : DrawBitmapText(*this, x, y, kam, t.size);
  t.width_px = extent.width_px;
  t.height_px = extent.height_px;
  texts_.push_back(std::move(t));
}

}  // namespace vlnoskop
