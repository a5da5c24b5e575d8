/*
 * Turns the program's screens into what a web page can show: RGBA pixels, plain text and file
 * names. Text cells are drawn from a bitmap font and the VGA palette, and the full repaint is the
 * partial one with nothing to compare against. The partial painter relies on the caller's buffer
 * still showing the earlier screen. The names are built in steps, the UTF-8 copy's name starting
 * from the finished download name.
 */
#include "web/page_pixels.h"

#include <algorithm>

#include "platform/kamenicky.h"
#include "platform/texts.h"
#include "web/text_font.h"

namespace vlnoskop {

namespace {

void PutRgb(RgbaPixels& rgba, std::size_t pixel, const Rgb& c) {
  rgba[pixel * 4 + 0] = c.r;
  rgba[pixel * 4 + 1] = c.g;
  rgba[pixel * 4 + 2] = c.b;
  rgba[pixel * 4 + 3] = 0xFF;
}

// The low four bits of the attribute choose the text colour and the next three the background; the
// top bit is ignored. Attribute 0x1F thus paints colour 15 on colour 1.
void PaintCell(const Cell& cell, int col, int row, RgbaPixels& rgba) {
  const Rgb& fg = kVgaPalette[cell.attr & 0x0F];
  const Rgb& bg = kVgaPalette[(cell.attr >> 4) & 0x07];
  const std::uint8_t* glyph = kTextFont8x16[cell.ch];
  for (int y = 0; y < kTextGlyphHeightPx; ++y) {
    // Columns and rows count from 1, pixels from 0: the top line of row 2 starts at pixel 16 * 640
    // = 10240, and column 3 adds 2 * 8 = 16.
    const std::size_t line = std::size_t((row - 1) * kTextGlyphHeightPx + y) * kTextCanvasWidthPx;
    for (int x = 0; x < kTextGlyphWidthPx; ++x) {
      // The highest bit of a glyph byte is its leftmost pixel.
      const bool set = (glyph[y] & (0x80 >> x)) != 0;
      PutRgb(rgba, line + std::size_t((col - 1) * kTextGlyphWidthPx + x), set ? fg : bg);
    }
  }
}

constexpr std::size_t kTextCanvasBytes = std::size_t{kTextCanvasWidthPx} * kTextCanvasHeightPx * 4;

}  // namespace

void PaintTextScreen(const TextScreen& screen, RgbaPixels& rgba) {
  PaintChangedCells(screen, nullptr, rgba);
}

CellRect PaintChangedCells(const TextScreen& screen, const TextScreen* before, RgbaPixels& rgba) {
  // A buffer of another size shows no earlier text screen, so comparing with `before` would leave
  // unchanged cells unpainted; dropping it forces every cell.
  if (rgba.size() != kTextCanvasBytes) {
    rgba.assign(kTextCanvasBytes, 0);
    before = nullptr;
  }
  // Starts inside out, first ends past the screen and last ends at 0, so that the first changed
  // cell sets all four through min and max.
  CellRect changed{TextScreen::kCols + 1, TextScreen::kRows + 1, 0, 0};
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    for (int col = 1; col <= TextScreen::kCols; ++col) {
      const Cell& cell = screen.At(col, row);
      if (before != nullptr && before->At(col, row) == cell) continue;
      PaintCell(cell, col, row, rgba);
      changed.first_col = std::min(changed.first_col, col);
      changed.last_col = std::max(changed.last_col, col);
      changed.first_row = std::min(changed.first_row, row);
      changed.last_row = std::max(changed.last_row, row);
    }
  }
  // Without a change the inside-out start values would be returned; the default rectangle gives
  // every empty result the same value.
  if (changed.Empty()) return CellRect{};
  return changed;
}

void PaintSurface(const Surface& page, RgbaPixels& rgba) {
  const std::vector<std::uint8_t>& pixels = page.Pixels();
  rgba.resize(pixels.size() * 4);
  // The mask keeps the index within the palette's 16 colours, whatever the upper bits of the pixel
  // hold.
  for (std::size_t i = 0; i < pixels.size(); ++i) PutRgb(rgba, i, kVgaPalette[pixels[i] & 0x0F]);
}

std::string MirrorText(const TextScreen& screen) {
  std::string text;
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    // The line feed goes before each row but the first, so the text does not end in one.
    if (row > 1) text += '\n';
    text += screen.RowText(row);
  }
  return text;
}

void ShowRunEndReport(TextScreen& screen, std::string_view report) {
  screen.SetTextColour(kLightGray);
  screen.SetBackground(kBlack);
  screen.Clear();
  // Screen cells hold code page bytes, so the UTF-8 report is converted before it is written.
  screen.WriteLn(Utf8ToKam(report));
  screen.SetCursorVisible(false);
}

namespace {

// The part of the name to put a mark before: its last extension, where a
// leading dot starts a name, not an extension (".vysledky").
std::size_t ExtensionAt(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  // Without an extension the result is the name's length, so an insertion there appends: "a.b.txt"
  // gives 3, ".vysledky" gives 9.
  return dot == std::string::npos || dot == 0 ? name.size() : dot;
}

}  // namespace

std::string DownloadName(std::string_view utf8_name, bool complete) {
  // Both kinds of slash count as folder separators, whichever comes last; a name ending in one
  // leaves an empty base.
  const std::size_t slash = utf8_name.find_last_of("/\\");
  std::string_view base = slash == std::string_view::npos ? utf8_name : utf8_name.substr(slash + 1);
  // Blanks around a name and dots after it are not kept by the systems the
  // download may land on; a name of dots alone is no name.
  while (!base.empty() && base.front() == ' ') base.remove_prefix(1);
  while (!base.empty() && (base.back() == ' ' || base.back() == '.')) base.remove_suffix(1);
  // The fallback is chosen before the mark is inserted, so an unnamed part is marked as well.
  std::string name = base.empty() ? std::string("výsledky.txt") : std::string(base);
  // The mark of a file that was cut off, in the page's language.
  if (!complete) name.insert(ExtensionAt(name), KamToUtf8(Tr(" (neúplný)"_kam)));
  return name;
}

std::string Utf8CopyName(std::string_view utf8_name, bool complete) {
  std::string name = DownloadName(utf8_name, complete);
  // The place is sought after any mark was added, so an unfinished "a.txt" becomes "a
  // (neúplný).utf8.txt" in Slovak.
  const std::size_t at = ExtensionAt(name);
  if (at == name.size()) return name + ".utf8.txt";
  name.insert(at, ".utf8");
  return name;
}

}  // namespace vlnoskop
