// The web page's text screen font: the VGA 8 x 16 glyphs, indexed by
// Kamenický byte. The table is generated at build time from a PSF console font
// (tools/fontgen text16), so the page loads no font.
#pragma once

#include <cstdint>

namespace vlnoskop {

inline constexpr int kTextGlyphWidthPx = 8;
inline constexpr int kTextGlyphHeightPx = 16;

// Row r (0 = top) of the glyph of byte b; bit 7 is the leftmost pixel.
extern const std::uint8_t kTextFont8x16[256][16];

}  // namespace vlnoskop
