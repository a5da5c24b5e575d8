// A 640 x 480 graphics page of 16 palette colours (the standard VGA palette),
// with exactly the operations the chart needs: open (all black), set colour,
// line, pixel, choose a font, text, close. The pixels are the truth that tests
// check; showing them is the terminal's job. Texts drawn are also remembered,
// so that a terminal without pixel graphics can show them as real letters.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vlnoskop {

struct Rgb {
  std::uint8_t r, g, b;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The standard 16-colour VGA palette, by colour index.
extern const std::array<Rgb, 16> kVgaPalette;

enum class SurfaceFont {
  kBitmap8x8,  // the built-in 8 x 8 font; size n draws each pixel n x n
  kStroked,    // the small stroked font, drawn with lines
};

// One text drawn on the surface: where, what, in which colour and font.
struct SurfaceText {
  int x = 0;
  int y = 0;
  std::string kam;  // Kamenický bytes
  std::uint8_t colour = 0;
  SurfaceFont font = SurfaceFont::kBitmap8x8;
  int size = 1;
  int width_px = 0;  // extent of the drawn text, for placing it as cells
  int height_px = 0;
};

class Surface {
 public:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 480;

  Surface();  // opened: all pixels black, colour 15, bitmap font size 1

  void SetColour(int colour);
  int Colour() const { return colour_; }
  // A one-pixel line, both end points drawn; whatever lies outside is clipped.
  void Line(int x0, int y0, int x1, int y1);
  void PutPixel(int x, int y, int colour);
  void SetFont(SurfaceFont font, int size);
  // Text with the top-left corner of its first character cell at (x, y).
  void Text(int x, int y, std::string_view kam);

  std::uint8_t Pixel(int x, int y) const;  // 0 outside the surface
  // When a colour was last drawn, counted in pixels drawn since the surface
  // was opened (0: never, black included). What is drawn later lies on top
  // where two things meet, so a smaller image of the page shows the later
  // colour where both fall into one of its pixels.
  std::uint64_t LastDrawn(int colour) const { return last_drawn_[colour & 0x0F]; }
  const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
  const std::vector<SurfaceText>& Texts() const { return texts_; }

  // Test seam: makes the stroked font unavailable, as a missing font file
  // would, so that texts fall back to the bitmap font at size 1.
  void SetStrokedFontAvailable(bool available) { stroked_available_ = available; }

  friend bool operator==(const Surface& a, const Surface& b) { return a.pixels_ == b.pixels_; }

 private:
  std::vector<std::uint8_t> pixels_;
  std::vector<SurfaceText> texts_;
  std::array<std::uint64_t, 16> last_drawn_{};
  std::uint64_t pixels_drawn_ = 0;
  int colour_ = 15;
  SurfaceFont font_ = SurfaceFont::kBitmap8x8;
  int size_ = 1;
  bool stroked_available_ = true;
};

}  // namespace vlnoskop
