// The real console: the text screen painted on a terminal through ncursesw
// (centred on a terminal larger than the page), keys read from it, the
// terminal bell, the system clock, and the graphics page shown with sixel,
// kitty graphics or Unicode cells. The terminal is given back as it was on
// every way out: Restore, the destructor, and every signal that ends the
// program; Ctrl+Z gives it back while the program is stopped.
//
// Its parts: curses_session (set-up and restore), signals, input/ (waiting
// for keys, from the terminal's bytes to the PC's key bytes), graphics_page (the chart's page),
// paint (what is painted where).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/console.h"
#include "platform/posix_files.h"
#include "terminal/bell.h"
#include "terminal/chart_render.h"
#include "terminal/terminal_errors.h"

namespace vlnoskop {

// Is the character type locale UTF-8? The console needs it (letters travel
// as UTF-8 both ways; curses would neither show nor read them otherwise):
// set it before the console starts, as main does.
bool LocaleIsUtf8();

struct TerminalOptions {
  int in_fd = 0;
  int out_fd = 1;
  std::string term;      // the terminal type; empty: $TERM
  Bell* bell = nullptr;  // null: the terminal's own bell (none when quiet)
  bool quiet = false;
  bool handle_signals = true;
  std::optional<GraphicsMode> graphics;  // a forced presenter; else the probe decides
  bool inside_tmux = false;              // wrap the probe in tmux's passthrough
  bool ask_tmux = false;                 // ask tmux whether the pane is active (TmuxPaneActive)
  int probe_timeout_ms = 250;
};

class TerminalConsole : public Console {
 public:
  // Takes over the terminal (nothing visible yet); throws TerminalStartError.
  explicit TerminalConsole(const TerminalOptions& options);
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  // Throw TerminalGone when the terminal has gone away.
  void Delay(int pause_ms) override;
  void Beep() override;
  SystemDate Today() override;
  std::uint8_t ShowGraphicsUntilKey(const Surface& page) override;
  Files& FileSystem() override { return files_; }

  // Gives the terminal back: modes, colours, cursor visibility and shape,
  // keypad, the Linux console's bell, and the screen it showed before the
  // program (the normal screen, left untouched). With show_last_screen the
  // program's own last screen is painted first (a terminal without a
  // screen for the program keeps it). Only the first call acts.
  void Restore(bool show_last_screen);

  // The presenter chosen for graphics pages, once the first one was shown.
  std::optional<GraphicsMode> Graphics() const;

 protected:
  std::uint8_t ReadRawKey() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  PosixFiles files_;
};

}  // namespace vlnoskop
