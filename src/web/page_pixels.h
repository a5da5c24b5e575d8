// What the web page shows, as plain values: the text screen and the chart as
// RGBA pixels for a canvas, the text mirror that a screen reader reads, and
// the names under which the page offers a results file. Pure functions, so
// that they are tested natively; the page only copies the pixels out.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/surface.h"
#include "platform/text_screen.h"

namespace vlnoskop {

// The text screen's own canvas: 80 x 25 cells of 8 x 16 pixels.
inline constexpr int kTextCanvasWidthPx = 640;
inline constexpr int kTextCanvasHeightPx = 400;

// The underline cursor of the 16-line VGA cell (scan lines 13 and 14: the
// shape 6-7 of the 8-line cell, as the VGA BIOS scales it).
inline constexpr int kCursorFirstLine = 13;
inline constexpr int kCursorLastLine = 14;

// RGBA bytes, 4 per pixel, row after row (what a canvas ImageData holds).
using RgbaPixels = std::vector<std::uint8_t>;

// A block of cells, columns and rows from 1, both ends included; no cell
// when last_row < first_row.
struct CellRect {
  int first_col = 1;
  int first_row = 1;
  int last_col = 0;
  int last_row = 0;

  bool Empty() const { return last_row < first_row || last_col < first_col; }
  friend bool operator==(const CellRect&, const CellRect&) = default;
};

// Every cell in its text and background colour, the cursor not drawn (the
// page blinks it on top while a key is awaited).
void PaintTextScreen(const TextScreen& screen, RgbaPixels& rgba);

// Paints into `rgba` only the cells of `screen` that differ from `before`,
// what `rgba` shows (every cell when there is nothing before or `rgba` is
// not a whole text canvas yet), and returns the smallest block that holds
// them, for the page to copy onto its canvas. The buffer is sized once:
// a paint allocates nothing.
CellRect PaintChangedCells(const TextScreen& screen, const TextScreen* before, RgbaPixels& rgba);

// The 640 x 480 graphics page in the VGA palette.
void PaintSurface(const Surface& page, RgbaPixels& rgba);

// The 25 rows as the screen shows them (UTF-8, trailing blanks removed),
// one line each, separated by line feeds.
std::string MirrorText(const TextScreen& screen);

// A run that ended in a runtime error, as the terminal shows it when the
// program has given it back: the normal white on black, cleared, and the
// report on the first row (UTF-8 text, shown in the code page's letters).
void ShowRunEndReport(TextScreen& screen, std::string_view report);

// The name a download is offered under: the typed name without its folders
// (a download is named, not placed), without blanks around it or dots after
// it. A name that leaves nothing but dots ("dir/", "..", three blanks) is
// offered as what it holds, "výsledky.txt" (in Slovak letters, as the
// mark of a part is). A file still being written (`complete` false) says
// so before its extension: "výsledky (neúplný).txt",
// so that a part is never saved as if it were the whole file.
std::string DownloadName(std::string_view utf8_name, bool complete = true);
// The name of a results file's UTF-8 copy: ".utf8" before the last
// extension of the download's name ("vysledky.txt" -> "vysledky.utf8.txt"),
// or ".utf8.txt" after a name without one.
std::string Utf8CopyName(std::string_view utf8_name, bool complete = true);

}  // namespace vlnoskop
