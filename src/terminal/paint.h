// Bringing the terminal up to date with the text screen: where the page
// stands on the terminal, only the cells that differ from what was painted
// last written again, and the notice shown instead while the terminal is
// too small for the page.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_screen.h"

namespace vlnoskop {

// A run of changed cells on one row that share one attribute.
struct PaintRun {
  int row = 1;  // 1-based, as on the text screen
  int col = 1;
  std::uint8_t attr = 0;
  std::string kam;  // the cells' Kamenický bytes

  friend bool operator==(const PaintRun&, const PaintRun&) = default;
};

// The runs that turn the terminal showing `painted` into one showing `now`,
// row by row from the top, left to right. Without a painted screen (nothing
// on the terminal yet, or after it was cleared) every cell is a change.
std::vector<PaintRun> DiffScreens(const TextScreen* painted, const TextScreen& now);

// A cell of the terminal, counted from 0 (as curses counts).
struct CellOrigin {
  int row = 0;
  int col = 0;

  friend bool operator==(const CellOrigin&, const CellOrigin&) = default;
};

// The terminal cell where the page's top-left cell stands on a terminal of
// rows x cols cells: the 80 x 25 page centred in a larger terminal (an odd
// cell left over goes below and to the right of it), at the top or left edge
// in a dimension that is not larger.
CellOrigin PageOrigin(int rows, int cols);

// `text` (UTF-8, one cell per character) in lines of at most `width` cells,
// broken at blanks, which do not appear at a line's start or end. A blank
// next to "×" does not break ("80 × 25" stays together); a word longer
// than a line is cut where the line is full. Nothing for a width below 1.
std::vector<std::string> WrapWords(std::string_view text, int width);

// The notice shown instead of the page on a terminal of cols x rows cells
// that is smaller than 80 x 25, at most cols cells wide and rows rows high,
// in UTF-8 lines from the top-left: the sentences in the language shown
// (what is needed and what there is; that keys wait for the page and Ctrl+C
// ends the program), with the same in English below them where both fit (in
// Slovak for an English reader). Where even the first do not fit, their
// short form, cut after the last row there is, which then ends in "…".
std::vector<std::string> TooSmallNotice(int cols, int rows);

// The cells' glyphs as the PC screen shows them (control bytes as the PC's
// symbols, NUL as a blank), one wide character per cell.
std::wstring DisplayText(std::string_view kam);

}  // namespace vlnoskop
