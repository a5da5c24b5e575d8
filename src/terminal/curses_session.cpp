#include "terminal/curses_session.h"

#include <unistd.h>

#include <cstdlib>

#include "platform/texts.h"
#include "terminal/bell.h"
#include "terminal/signals.h"
#include "terminal/terminal_errors.h"
#include "terminal/terminfo.h"

namespace vlnoskop {

namespace {

// How long a lone ESC waits for the rest of a key sequence.
constexpr int kEscapeDelayMs = 50;

}  // namespace

CursesSession::File CursesSession::OpenCopy(int fd, const char* mode) {
  const int copy = dup(fd);
  if (copy < 0) return nullptr;
  File file(fdopen(copy, mode));
  if (!file) close(copy);
  return file;
}

CursesSession::CursesSession(int in_fd, int out_fd, std::string term, bool handle_signals)
    : in_fd_(in_fd), out_fd_(out_fd) {
  if (term.empty()) {
    const char* env = std::getenv("TERM");
    if (env == nullptr || *env == '\0')
      throw TerminalStartError(std::string(TrMessage("the terminal type (TERM) is not set")));
    term = env;
  }
  saved_modes_valid_ = tcgetattr(in_fd, &saved_modes_) == 0;
  // Found out before newterm, which would leak its half-made screen on an
  // unknown type, and before anything is written to the terminal.
  const std::string reason = UnusableTerminalReason(term, LookUpTerminalType(term.c_str()));
  if (!reason.empty()) throw TerminalStartError(reason);

  out_file_ = OpenCopy(out_fd, "w");
  in_file_ = OpenCopy(in_fd, "r");
  if (!out_file_ || !in_file_)
    throw TerminalStartError(std::string(TrMessage("cannot open the terminal")));
  if (handle_signals) SaveEndingSignalActions();
  // The window size from the terminal itself, even if LINES or COLUMNS are
  // set in the environment: they would hide every resize.
  use_tioctl(TRUE);
  screen_ = newterm(term.c_str(), out_file_.get(), in_file_.get());
  if (screen_ == nullptr)
    throw TerminalStartError(Filled(TrMessage("unknown terminal type {1}"), {"'" + term + "'"}));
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
    traits_.sgr0 = Capability("sgr0");
    traits_.cnorm = Capability("cnorm");
    traits_.rmkx = Capability("rmkx");
    traits_.rmcup = Capability("rmcup");
    traits_.clear = Capability("clear");
    traits_.alternate_screen = !Capability("smcup").empty() && !traits_.rmcup.empty();
    traits_.cursor_shape = !Capability("Ss").empty();
    traits_.linux_console = IsLinuxConsole(term);

    if (handle_signals) {
      ArmEndingSignals(BuildRestoreBytes(traits_).Whole(),
                       saved_modes_valid_ ? &saved_modes_ : nullptr, in_fd, out_fd);
      signals_armed_ = true;
    }
    const std::string start = StartBytes(traits_);
    WriteAll(out_fd, start);
    if (handle_signals) {
      // Curses leaves the alternate screen while the program is stopped,
      // and paints it all again when it goes on.
      ArmSuspend(SuspendBytes(traits_), start, out_fd);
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
  const RestoreBytes bytes = BuildRestoreBytes(traits_, tail);
  // Past curses, which has nothing left to send: every paint is flushed.
  std::fflush(out_file_.get());
  WriteAll(out_fd_, bytes.before_curses);
  endwin();  // sends what bytes.curses holds
  WriteAll(out_fd_, bytes.after_curses);
  if (saved_modes_valid_) tcsetattr(in_fd_, TCSADRAIN, &saved_modes_);
  delscreen(screen_);
  screen_ = nullptr;
  out_file_.reset();
  in_file_.reset();
  // Only now: a signal while the terminal is being given back (this can
  // take long: the modes wait until the output is drained) still restores
  // it and ends the program by that signal.
  if (signals_armed_) {
    DisarmEndingSignals();
    signals_armed_ = false;
  }
}

}  // namespace vlnoskop
