/*
 * Draws text as line segments scaled from font units to pixels. StrokedScale gives the pixels per
 * unit, and DrawStrokedText moves a fractional pen along the text, joining each glyph's successive
 * points with surface lines. Points are rounded only when drawn, so rounding errors do not add up
 * from one character to the next.
 */
#include "platform/font_stroked.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/surface.h"

namespace vlnoskop {

namespace {

const StrokedGlyph* GlyphOf(std::uint8_t byte) {
  if (byte < kStrokedFirstChar || byte >= kStrokedFirstChar + kStrokedGlyphCount) return nullptr;
  return &kStrokedGlyphs[byte - kStrokedFirstChar];
}

// Clamping comes first because lround and the cast have no defined result for values out of range;
// half the int range also leaves room for the + 1 on the height.
int RoundToInt(double v) {
  return static_cast<int>(std::lround(std::clamp(v, double{INT_MIN / 2}, double{INT_MAX / 2})));
}

}  // namespace

double StrokedScale(int size) {
  const int cap_height = kStrokedBaseline - kStrokedCapTop;
  // Guards the division; with a scale of 0 the advances are 0 too. With a cap height of 20 units,
  // size 5 would give 0.5 pixels per unit.
  if (cap_height <= 0) return 0;
  return 2.0 * std::clamp(size, 1, kMaxStrokedSize) / cap_height;
}

TextExtentPx DrawStrokedText(Surface& surface, int x, int y, std::string_view kam, int size) {
  const double scale = StrokedScale(size);
  // Entry 0 is byte 32, the space, whose advance stands in for bytes without a glyph.
  const StrokedGlyph& blank = kStrokedGlyphs[0];
  const double height = (kStrokedBaseline - kStrokedCapTop) * scale;
  // Whole glyphs reach at most 128 font units from the cell's top; a text
  // lying wholly above or below the surface draws nothing.
  const double reach = 128 * scale;
  const bool visible = y + reach >= 0 && y - reach < Surface::kHeight;
  double pen_x = x;
  for (char c : kam) {
    const StrokedGlyph* g = GlyphOf(static_cast<std::uint8_t>(c));
    const StrokedGlyph& glyph = g != nullptr ? *g : blank;
    const bool on_surface = pen_x - reach < Surface::kWidth && pen_x + reach >= 0;
    if (g != nullptr && visible && on_surface) {
      bool have_last = false;
      int last_x = 0;
      int last_y = 0;
      bool stroke_drawn = false;
      for (std::uint16_t i = 0; i < glyph.count; ++i) {
        const StrokePoint p = kStrokedPoints[glyph.first + i];
        if (p.x == kStrokePenUp && p.y == kStrokePenUp) {
          // A stroke of a single point has no segment to draw, so it is put down as a line from
          // the point to itself; otherwise dots would vanish.
          if (have_last && !stroke_drawn) surface.Line(last_x, last_y, last_x, last_y);
          have_last = false;
          continue;
        }
        const int px = RoundToInt(pen_x + (p.x - glyph.left) * scale);
        const int py = RoundToInt(y + (p.y - kStrokedCapTop) * scale);
        if (have_last) {
          surface.Line(last_x, last_y, px, py);
          stroke_drawn = true;
        } else {
          stroke_drawn = false;
        }
        have_last = true;
        last_x = px;
        last_y = py;
      }
      // The last stroke may end with the glyph's points instead of a pen-up, so a lone point is
      // checked for again here.
      if (have_last && !stroke_drawn) surface.Line(last_x, last_y, last_x, last_y);
    }
    // The pen advances for skipped glyphs too, which keeps later characters in place and the
    // returned width complete.
    pen_x += (glyph.right - glyph.left) * scale;
  }
  return {RoundToInt(pen_x - x), RoundToInt(height) + 1};
}

}  // namespace vlnoskop
