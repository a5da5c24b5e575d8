// The real console: the text screen painted on a terminal through ncursesw,
// keys read from it, the terminal bell, the system clock, and the graphics
// page shown with sixel, kitty graphics or Unicode cells. The terminal is
// given back as it was on every way out: Restore, the destructor, and the
// signals that end the program (SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT);
// Ctrl+Z gives it back while the program is stopped.
#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/console.h"
#include "platform/posix_files.h"
#include "terminal/bell.h"
#include "terminal/chart_render.h"

namespace vlnoskop {

// The terminal hung up or its input ended: nothing more can be read.
struct TerminalGone : std::exception {
  const char* what() const noexcept override { return "the terminal has gone away"; }
};

// The terminal cannot be used (an unknown terminal type, for instance).
struct TerminalStartError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct TerminalOptions {
  int in_fd = 0;
  int out_fd = 1;
  std::string term;      // the terminal type; empty: $TERM
  Bell* bell = nullptr;  // null: the terminal's own bell
  bool handle_signals = true;
  std::optional<GraphicsMode> graphics;  // a forced presenter; else the probe decides
  bool inside_tmux = false;              // wrap the probe in tmux's passthrough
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
  std::uint8_t ReadKey() override;
  void Delay(int pause_ms) override;
  void Beep() override;
  SystemDate Today() override;
  std::uint8_t ShowGraphicsUntilKey(const Surface& page) override;
  Files& FileSystem() override { return files_; }

  // Gives the terminal back: modes, colours, cursor visibility and shape,
  // keypad, the Linux console's bell. With clear_screen the terminal is left
  // cleared (the program's last screen is a cleared one); otherwise it shows
  // what it showed before the program. Only the first call acts.
  void Restore(bool clear_screen);

  // The presenter chosen for graphics pages, once the first one was shown.
  std::optional<GraphicsMode> Graphics() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  PosixFiles files_;
};

}  // namespace vlnoskop
