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

// Every cell in its text and background colour, the cursor not drawn (the
// page blinks it on top while a key is awaited).
void PaintTextScreen(const TextScreen& screen, RgbaPixels& rgba);

// The 640 x 480 graphics page in the VGA palette.
void PaintSurface(const Surface& page, RgbaPixels& rgba);

// The 25 rows as the screen shows them (UTF-8, trailing blanks removed),
// one line each, separated by line feeds.
std::string MirrorText(const TextScreen& screen);

// A run that ended in a runtime error, as the terminal shows it when the
// program has given it back: the normal white on black, cleared, and the
// report on the first row (UTF-8 text, shown in the code page's letters).
void ShowRunEndReport(TextScreen& screen, std::string_view report);

// The name of a results file's UTF-8 copy: ".utf8" before the last
// extension ("vysledky.txt" -> "vysledky.utf8.txt"), or ".utf8.txt" after a
// name without one. Folders typed before the name are left out: a download
// is named, not placed.
std::string Utf8CopyName(std::string_view utf8_name);
// The name a download is offered under: the typed name without its folders.
std::string DownloadName(std::string_view utf8_name);

}  // namespace vlnoskop
