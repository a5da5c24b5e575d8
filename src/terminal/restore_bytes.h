// The bytes that set the terminal up for the program and give it back, built
// in one place for every way out: the normal end and a run-time error
// (around curses' own endwin), a signal that ends the program (everything by
// hand), and a stop with Ctrl+Z.
#pragma once

#include <string>
#include <string_view>

namespace vlnoskop {

// CAN, then ST: the first bytes of every way out of the screen (an end, a
// signal, a stop). They end whatever string the terminal is in the middle
// of, an image cut short above all; CAN alone is not enough, as tmux, for
// one, ends a DCS string (a sixel image) only at ST.
inline constexpr std::string_view kCancelString = "\x18\x1b\\";

// What the terminal type says and what the program set up on it.
struct TerminalTraits {
  // The terminfo strings: attributes off, cursor shown, keypad off, leave
  // the alternate screen, clear the screen (empty where the type lacks one).
  std::string sgr0, cnorm, rmkx, rmcup, clear;
  bool alternate_screen = false;  // smcup and rmcup both known
  bool cursor_shape = false;      // the underline cursor was set (Ss known)
  bool linux_console = false;     // its bell was set to the DOS click
};

// The way back, in the order it is sent.
struct RestoreBytes {
  // First of all: CAN and ST end whatever the terminal is in the middle of
  // (an image cut by a signal: some terminals end a string only at ST), and
  // the program's screen is cleared before the alternate screen is left.
  std::string before_curses;
  // What curses' endwin sends; sent by hand where curses cannot be called.
  std::string curses;
  // What curses does not know of: an image the terminal keeps (tail), the
  // cursor shape, bracketed paste, focus reports, the Linux console's bell.
  std::string after_curses;

  std::string Whole() const { return before_curses + curses + after_curses; }
};

RestoreBytes BuildRestoreBytes(const TerminalTraits& traits, std::string_view tail = {});

// What the program sets up past curses at its start and again after a stop:
// the underline cursor, bracketed paste, the Linux console's bell.
std::string StartBytes(const TerminalTraits& traits);

// What a stop with Ctrl+Z sends before curses leaves (curses sends its own
// part and paints all again when the program goes on), beginning, as every
// way out does, with kCancelString.
std::string SuspendBytes(const TerminalTraits& traits);

}  // namespace vlnoskop
