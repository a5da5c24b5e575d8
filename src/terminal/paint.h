// Bringing the terminal up to date with the text screen: only the cells that
// differ from what was painted last are written again.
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

// The cells' glyphs as the PC screen shows them (control bytes as the PC's
// symbols, NUL as a blank), one wide character per cell.
std::wstring DisplayText(std::string_view kam);

}  // namespace vlnoskop
