// DOS colour numbers on a curses terminal. A 16-colour terminal shows all
// sixteen text colours as such; an 8-colour one shows the bright half
// (8..15) as the dark colour in bold, which such terminals draw bright.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <utility>

namespace vlnoskop {

// The terminal's colour number (0..15, the ANSI order that curses and SGR
// share: black, red, green, yellow, blue, magenta, cyan, white, then the
// bright ones) of a DOS colour number (0..15: black, blue, green, cyan, red,
// magenta, brown, grey, then the bright ones). Only the low four bits count.
constexpr int TerminalColourOfDos(int dos) {
  constexpr int kAnsiOfDos[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return kAnsiOfDos[dos & 7] + (dos & 8);
}

struct CursesColour {
  short fg = -1;  // curses colour number; -1 when the terminal has no colours
  short bg = -1;
  bool bold = false;

  friend bool operator==(const CursesColour&, const CursesColour&) = default;
};

// The curses colours for a text screen attribute (background << 4 | text)
// on a terminal with colour_count colours (curses' COLORS; 0 without colour).
// Backgrounds are the eight dark colours, as on the DOS screen.
CursesColour MapAttribute(std::uint8_t attr, int colour_count);

// Colour pairs handed out as they are first needed, so that the handful the
// program uses fit even a terminal with few pairs.
class ColourPairs {
 public:
  // Defines pair number `pair` as fg on bg; false when the terminal refuses.
  using InitPair = std::function<bool(short pair, short fg, short bg)>;

  // Pairs 1 .. max_pairs - 1 are handed out (0 is the terminal's default).
  ColourPairs(int max_pairs, InitPair init) : max_pairs_(max_pairs), init_(std::move(init)) {}

  // The pair for fg on bg, defining it on first use; 0 (the default colours)
  // when the colours are unknown (-1) or no pair is left.
  short PairFor(short fg, short bg);

 private:
  int max_pairs_;
  InitPair init_;
  std::map<std::pair<short, short>, short> pairs_;
};

}  // namespace vlnoskop
