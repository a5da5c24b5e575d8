#include "terminal/curses_session.h"

#include <unistd.h>

#include <cstdlib>

#include "terminal/bell.h"
#include "terminal/signals.h"
#include "terminal/terminal_errors.h"
#include "terminal/terminfo.h"

namespace vlnoskop {

namespace {

// How long a lone ESC waits for the rest of a key sequence.
constexpr int kEscapeDelayMs = 50;

constexpr std::string_view kUnderlineCursor = "\x1b[4 q";
constexpr std::string_view kDefaultCursor = "\x1b[0 q";
// CAN: aborts any escape sequence the terminal is in the middle of (a
// signal may arrive while an image is being written).
constexpr std::string_view kCancel = "\x18";
// Focus reports, asked for while a pixel page shows inside tmux: off again
// on every way out (the Linux console has none).
constexpr std::string_view kFocusReportsOff = "\x1b[?1004l";

}  // namespace

CursesSession::CursesSession(int in_fd, int out_fd, std::string term, bool handle_signals)
    : in_fd_(in_fd), out_fd_(out_fd) {
  if (term.empty()) {
    const char* env = std::getenv("TERM");
    if (env == nullptr || *env == '\0')
      throw TerminalStartError("the terminal type (TERM) is not set");
    term = env;
  }
  saved_modes_valid_ = tcgetattr(in_fd, &saved_modes_) == 0;
  // Found out before newterm, which would leak its half-made screen on an
  // unknown type, and before anything is written to the terminal.
  const std::string reason = UnusableTerminalReason(term, LookUpTerminalType(term.c_str()));
  if (!reason.empty()) throw TerminalStartError(reason);

  const int out_dup = dup(out_fd);
  const int in_dup = dup(in_fd);
  out_file_ = out_dup >= 0 ? fdopen(out_dup, "w") : nullptr;
  in_file_ = in_dup >= 0 ? fdopen(in_dup, "r") : nullptr;
  if (out_file_ == nullptr || in_file_ == nullptr) {
    if (out_file_ != nullptr)
      std::fclose(out_file_);
    else if (out_dup >= 0)
      close(out_dup);
    if (in_file_ != nullptr)
      std::fclose(in_file_);
    else if (in_dup >= 0)
      close(in_dup);
    throw TerminalStartError("cannot open the terminal");
  }
  if (handle_signals) SaveEndingSignalActions();
  // The window size from the terminal itself, even if LINES or COLUMNS are
  // set in the environment: they would hide every resize.
  use_tioctl(TRUE);
  screen_ = newterm(term.c_str(), out_file_, in_file_);
  if (screen_ == nullptr) {
    std::fclose(out_file_);
    std::fclose(in_file_);
    throw TerminalStartError("unknown terminal type '" + term + "'");
  }
  set_term(screen_);
  // From here on the terminal is curses': whatever fails while it is set
  // up gives it back before the failure goes on.
  try {
    cbreak();  // not raw: Ctrl+C stays an interrupt
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    meta(stdscr, TRUE);
    intrflush(stdscr, FALSE);
    scrollok(stdscr, FALSE);
    set_escdelay(kEscapeDelayMs);
    if (has_colors()) {
      start_color();
      // Pair 0 in the terminal's own colours, for the cells around a page
      // in a larger terminal and for the size notice.
      use_default_colors();
      colour_count_ = COLORS;
    }
    linux_console_ = IsLinuxConsole(term);
    has_cursor_shape_ = !Capability("Ss").empty();

    // The program's screen is cleared before the terminal leaves it: tmux,
    // resized while its alternate screen is on, moves the alternate
    // screen's top rows onto the normal screen as it leaves, where they
    // would push the shell's lines up. Where there is no alternate screen
    // the program's screen is the normal one, and what it showed stays.
    if (!Capability("smcup").empty() && !Capability("rmcup").empty())
      clear_before_leaving_ = Capability("sgr0") + Capability("clear");
    std::string restore(kCancel);
    if (!linux_console_) restore += kFocusReportsOff;
    restore += Capability("sgr0");
    restore += Capability("cnorm");
    restore += Capability("rmkx");
    restore += clear_before_leaving_;
    restore += Capability("rmcup");
    if (has_cursor_shape_) restore += kDefaultCursor;
    if (linux_console_) restore += kLinuxBellDefaults;
    if (handle_signals) {
      ArmEndingSignals(restore, saved_modes_valid_ ? &saved_modes_ : nullptr, in_fd, out_fd);
      signals_armed_ = true;
    }

    std::string start;
    if (has_cursor_shape_) start += kUnderlineCursor;
    if (linux_console_) start += kLinuxBellSetup;
    WriteAll(out_fd, start);
    if (handle_signals && (has_cursor_shape_ || linux_console_ || !clear_before_leaving_.empty())) {
      // Curses leaves the alternate screen while the program is stopped,
      // and paints it all again when it goes on.
      std::string suspend(clear_before_leaving_);
      if (!linux_console_) suspend += kFocusReportsOff;
      if (has_cursor_shape_) suspend += kDefaultCursor;
      if (linux_console_) suspend += kLinuxBellDefaults;
      ArmSuspend(suspend, start, out_fd);
      suspend_armed_ = true;
    }
  } catch (...) {
    Restore();
    throw;
  }
}

CursesSession::~CursesSession() {
  Restore();
}

void CursesSession::Restore(std::string_view tail) {
  if (restored_) return;
  restored_ = true;
  if (suspend_armed_) {
    DisarmSuspend();
    suspend_armed_ = false;
  }
  set_term(screen_);
  // Past curses, which has nothing left to send: every paint is flushed.
  std::fflush(out_file_);
  WriteAll(out_fd_, clear_before_leaving_);
  endwin();
  std::string bytes(tail);
  if (has_cursor_shape_) bytes += kDefaultCursor;
  if (linux_console_) bytes += kLinuxBellDefaults;
  WriteAll(out_fd_, bytes);
  if (saved_modes_valid_) tcsetattr(in_fd_, TCSADRAIN, &saved_modes_);
  delscreen(screen_);
  screen_ = nullptr;
  std::fclose(out_file_);
  std::fclose(in_file_);
  // Only now: a signal while the terminal is being given back (this can
  // take long: the modes wait until the output is drained) still restores
  // it and ends the program by that signal.
  if (signals_armed_) {
    DisarmEndingSignals();
    signals_armed_ = false;
  }
}

}  // namespace vlnoskop
