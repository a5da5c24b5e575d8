// The built-in 8 x 8 bitmap font of the graphics surface. The glyph table is
// generated at build time from a PSF console font (tools/fontgen) and indexed
// by Kamenický byte, so every letter of the code page draws as itself; the
// control bytes show the PC's glyphs for them.
#pragma once

#include <cstdint>
#include <string_view>

namespace vlnoskop {

class Surface;

inline constexpr int kBitmapGlyphPx = 8;

// Row r (0 = top) of the glyph of byte b; bit 7 is the leftmost pixel.
extern const std::uint8_t kBitmapFont8x8[256][8];

struct TextExtentPx {
  int width_px = 0;
  int height_px = 0;
};

// Draws the bytes in the surface's current colour with the top-left corner
// of the first character cell at (x, y); every font pixel becomes a size x
// size square and each character advances 8 x size pixels. Only the glyphs'
// set pixels are drawn; the background stays. Returns the cells' extent.
TextExtentPx DrawBitmapText(Surface& surface, int x, int y, std::string_view kam, int size);

}  // namespace vlnoskop
