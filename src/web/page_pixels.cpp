#include "web/page_pixels.h"

#include "platform/kamenicky.h"
#include "web/text_font.h"

namespace vlnoskop {

namespace {

void PutRgb(RgbaPixels& rgba, std::size_t pixel, const Rgb& c) {
  rgba[pixel * 4 + 0] = c.r;
  rgba[pixel * 4 + 1] = c.g;
  rgba[pixel * 4 + 2] = c.b;
  rgba[pixel * 4 + 3] = 0xFF;
}

}  // namespace

void PaintTextScreen(const TextScreen& screen, RgbaPixels& rgba) {
  rgba.resize(std::size_t{kTextCanvasWidthPx} * kTextCanvasHeightPx * 4);
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    for (int col = 1; col <= TextScreen::kCols; ++col) {
      const Cell& cell = screen.At(col, row);
      const Rgb& fg = kVgaPalette[cell.attr & 0x0F];
      const Rgb& bg = kVgaPalette[(cell.attr >> 4) & 0x07];
      const std::uint8_t* glyph = kTextFont8x16[cell.ch];
      for (int y = 0; y < kTextGlyphHeightPx; ++y) {
        const std::size_t line =
            std::size_t((row - 1) * kTextGlyphHeightPx + y) * kTextCanvasWidthPx;
        for (int x = 0; x < kTextGlyphWidthPx; ++x) {
          const bool set = (glyph[y] & (0x80 >> x)) != 0;
          PutRgb(rgba, line + std::size_t((col - 1) * kTextGlyphWidthPx + x), set ? fg : bg);
        }
      }
    }
  }
}

void PaintSurface(const Surface& page, RgbaPixels& rgba) {
  const std::vector<std::uint8_t>& pixels = page.Pixels();
  rgba.resize(pixels.size() * 4);
  for (std::size_t i = 0; i < pixels.size(); ++i) PutRgb(rgba, i, kVgaPalette[pixels[i] & 0x0F]);
}

std::string MirrorText(const TextScreen& screen) {
  std::string text;
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    if (row > 1) text += '\n';
    text += screen.RowText(row);
  }
  return text;
}

void ShowRunEndReport(TextScreen& screen, std::string_view report) {
  screen.SetTextColour(kLightGray);
  screen.SetBackground(kBlack);
  screen.Clear();
  screen.WriteLn(Utf8ToKam(report));
  screen.SetCursorVisible(false);
}

std::string DownloadName(std::string_view utf8_name) {
  const std::size_t slash = utf8_name.find_last_of("/\\");
  return std::string(slash == std::string_view::npos ? utf8_name : utf8_name.substr(slash + 1));
}

std::string Utf8CopyName(std::string_view utf8_name) {
  const std::string name = DownloadName(utf8_name);
  const std::size_t dot = name.rfind('.');
  // A leading dot starts a name, not an extension (".vysledky").
  if (dot == std::string::npos || dot == 0) return name + ".utf8.txt";
  return name.substr(0, dot) + ".utf8" + name.substr(dot);
}

}  // namespace vlnoskop
