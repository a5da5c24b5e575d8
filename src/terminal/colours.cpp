/*
 * Translates DOS text attributes into curses colours and numbers colour pairs on demand,
 * remembering each pair so a repeated request defines nothing.
 */
#include "terminal/colours.h"

namespace vlnoskop {

CursesColour MapAttribute(std::uint8_t attr, int colour_count) {
  const int fg = attr & 0x0F;
  const int bg = (attr >> 4) & 0x07;
  const bool bright = fg >= 8;
  CursesColour out;
  if (colour_count >= 16) {
    out.fg = static_cast<short>(TerminalColourOfDos(fg));
    out.bg = static_cast<short>(TerminalColourOfDos(bg));
  } else if (colour_count >= 8) {
    // Attribute 0x1E with 8 colours: text 14 becomes 6, then terminal colour 3 in bold; background
    // 1 becomes 4.
    out.fg = static_cast<short>(TerminalColourOfDos(fg & 7));
    out.bg = static_cast<short>(TerminalColourOfDos(bg));
    out.bold = bright;
  } else {
    out.bold = bright;
  }
  return out;
}

short ColourPairs::PairFor(short fg, short bg) {
  if (fg < 0 || bg < 0) return 0;
  const auto key = std::make_pair(fg, bg);
  if (const auto it = pairs_.find(key); it != pairs_.end()) return it->second;
  const int next = static_cast<int>(pairs_.size()) + 1;
  if (next >= max_pairs_) return 0;
  const auto pair = static_cast<short>(next);
  // A refused pair is not stored, so its number stays free for the next request.
  if (!init_(pair, fg, bg)) return 0;
  pairs_.emplace(key, pair);
  return pair;
}

}  // namespace vlnoskop
