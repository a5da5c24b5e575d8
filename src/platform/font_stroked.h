// The small stroked font of the graphics surface: single-stroke vector glyphs
// drawn with the surface's lines. The tables are generated at build time from
// a Hershey font (tools/fontgen); when the font was not there at build time,
// kStrokedFontAvailable is false and the surface falls back to the bitmap font.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/font_bitmap.h"

namespace vlnoskop {

class Surface;

// Glyph coordinates are font units, x to the right, y downward; a point of
// (kStrokePenUp, kStrokePenUp) lifts the pen between two strokes.
struct StrokePoint {
  std::int8_t x;
  std::int8_t y;
};
inline constexpr std::int8_t kStrokePenUp = -128;

// A glyph's horizontal bounds (its advance is right - left) and its points
// kStrokedPoints[first .. first + count).
struct StrokedGlyph {
  std::int8_t left;
  std::int8_t right;
  std::uint16_t first;
  std::uint16_t count;
};

// The font covers the bytes 32..127 (ASCII); other bytes have no glyph.
inline constexpr int kStrokedFirstChar = 32;
inline constexpr int kStrokedGlyphCount = 96;

extern const bool kStrokedFontAvailable;
extern const int kStrokedCapTop;    // y of the top of the capitals and digits
extern const int kStrokedBaseline;  // y of the baseline
extern const StrokedGlyph kStrokedGlyphs[kStrokedGlyphCount];
extern const StrokePoint kStrokedPoints[];

// Sizes above this draw as this size: a glyph is then already taller than
// the surface, and bounded coordinates keep the lines cheap.
inline constexpr int kMaxStrokedSize = 100;

// Pixels per font unit at a size: the cap height (baseline - cap top) spans
// 2 x size pixels, so size 5 draws digits 10 pixels from top to baseline,
// 11 pixel rows.
double StrokedScale(int size);

// Draws the bytes with lines in the surface's current colour; (x, y) is the
// top-left corner of the first character cell, whose top is the cap top.
// A byte without a glyph leaves the gap of a blank. Returns the extent from
// the cell's top to the baseline, over the advances of all characters.
TextExtentPx DrawStrokedText(Surface& surface, int x, int y, std::string_view kam, int size);

}  // namespace vlnoskop
