#include "terminal/graphics_page.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>

#include "terminal/signals.h"
#include "terminal/tmux_pane.h"

namespace vlnoskop {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view kKittyDeleteAll = "\x1b_Ga=d,d=A\x1b\\";
constexpr std::string_view kFocusReportsOn = "\x1b[?1004h";
constexpr std::string_view kFocusReportsOff = "\x1b[?1004l";
// How long tmux may take to say whether the pane is active, and how often
// it is asked while the page waits for the focus, and while it shows where
// tmux sends no focus reports.
constexpr int kTmuxAnswerMs = 500;
constexpr int kRecheckUnfocusedMs = 500;
constexpr int kRecheckFocusedMs = 1000;

// The program's pane is where tmux's terminal cursor is, and its own output
// is what tmux shows there: the image goes to the right place and stays.
bool Shows(const TmuxPaneState& state) {
  return state.active && !state.in_mode;
}

}  // namespace

void GraphicsPages::ChoosePresenter(bool new_chart) {
  const WindowSize window = WindowNow();
  const bool inside_tmux = options_.inside_tmux;
  if (mode_) {
    if (!probed_) return;
    // Inside tmux the terminal's answer goes to the active pane, which a
    // resize (a split, say) may have made another one: asked only for a
    // new chart, which the user asked for from this pane.
    if (inside_tmux && !new_chart) return;
    // A terminal that never answered would only make each resize wait.
    if (!inside_tmux && !probe_answered_) return;
    const bool resized = window != probed_window_;
    const bool passthrough_unknown = inside_tmux && !probe_answered_;
    if (!resized && !passthrough_unknown) return;
  }
  const std::optional<GraphicsMode> before = mode_;
  if (options_.forced && (!inside_tmux || *options_.forced == GraphicsMode::kCells)) {
    mode_ = *options_.forced;
  } else if (session_.LinuxConsole()) {
    mode_ = GraphicsMode::kCells;
  } else {
    const ProbeResult result = AskTerminal(ProbeQuery(inside_tmux));
    probed_window_ = window;
    // A terminal that answered before and is slow now has not changed.
    if (before && !result.answered && !inside_tmux) return;
    probed_ = true;
    probe_answered_ = result.answered;
    sixel_limit_ = {result.sixel_max_width, result.sixel_max_height};
    if (options_.forced) {
      // Only a reply through the passthrough shows that tmux lets the image pass.
      mode_ = result.answered ? *options_.forced : GraphicsMode::kCells;
    } else {
      mode_ = ChooseGraphicsMode(result);
    }
  }
}

ProbeResult GraphicsPages::AskTerminal(std::string_view query) {
  // Keys curses holds already were typed before the replies can come.
  input_.Drain();
  const int in_fd = input_.Fd();
  WriteAll(session_.OutFd(), query);
  ProbeParser parser;
  const auto deadline = Clock::now() + std::chrono::milliseconds(options_.probe_timeout_ms);
  while (!parser.Done()) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) break;
    pollfd p{in_fd, POLLIN, 0};
    const int r = poll(&p, 1, static_cast<int>(left));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0 || (p.revents & POLLIN) == 0) break;
    char buf[256];
    const ssize_t n = read(in_fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // the end of the input shows at the next key wait
    parser.Feed(std::string_view(buf, static_cast<std::size_t>(n)));
  }
  // A reply begun but cut by the time goes on through the input, where its
  // rest is no key either.
  const std::string begun = parser.TakeUnfinished();
  parser.Finish();
  input_.TakeRaw(parser.Keys());
  input_.Resume(begun);
  if (!parser.Done()) input_.ExpectLateReplies();
  return parser.Result();
}

WindowSize GraphicsPages::WindowNow() const {
  struct winsize ws {};
  if (ioctl(session_.OutFd(), TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0) {
    return {COLS, LINES, 0, 0};
  }
  return {ws.ws_col, ws.ws_row, ws.ws_xpixel, ws.ws_ypixel};
}

void GraphicsPages::Show(const Surface& page) {
  // A blank terminal with the cursor hidden at the top-left cell, and curses
  // knowing it; the page is then written past curses.
  curs_set(0);
  werase(stdscr);
  clearok(curscr, TRUE);
  wmove(stdscr, 0, 0);
  wrefresh(stdscr);
  std::fflush(session_.OutFile());
  const int out_fd = session_.OutFd();
  const WindowSize window = WindowNow();
  // A kitty image is a layer of its own: what tmux or curses draws leaves
  // the one shown before.
  if (kitty_shown_) {
    WriteAll(out_fd, KittyDeleteAll());
    kitty_shown_ = false;
  }
  const GraphicsMode mode = mode_.value_or(GraphicsMode::kCells);
  const PixelPage pixels = PixelPageBytes(page, mode, window, options_.inside_tmux, sixel_limit_);
  if (pixels.image.empty()) {
    // No pixels, or an image that could not be made or cannot pass: the
    // cells, which every terminal shows.
    WriteAll(out_fd, RenderCells(page, window.cols, window.rows));
    return;
  }
  if (!options_.inside_tmux) {
    WriteAll(out_fd, pixels.cursor);
    WriteAll(out_fd, pixels.image);
    kitty_shown_ = mode == GraphicsMode::kKitty;
    return;
  }
  if (!focus_reports_) {
    WriteAll(out_fd, kFocusReportsOn);
    focus_reports_ = true;
  }
  input_.TakeFocusReport();  // older than this page
  if (!focused_) return;     // shown when the focus comes back
  // A kitty image goes first and is only placed after the cursor move.
  WriteAll(out_fd, pixels.transfer);
  WriteAll(out_fd, pixels.cursor);
  // tmux moves the outer terminal's cursor to the pane's only between
  // two reads of the pane's output, and writes a passthrough wherever
  // that cursor is: its own answer to DA1 shows the move was read first.
  // A focus report tmux sent before that answer says where the focus is.
  AskTerminal("\x1b[c");
  const TerminalReport report = input_.TakeFocusReport();
  bool active = report != TerminalReport::kFocusOut;
  if (active && options_.ask_tmux) {
    if (const auto state = AskTmuxPaneState(kTmuxAnswerMs)) {
      active = Shows(*state);
    }
  }
  if (!active) {
    focused_ = false;
    if (!pixels.transfer.empty()) WriteAll(out_fd, KittyDeleteAll());
    return;
  }
  WriteAll(out_fd, pixels.image);
  kitty_shown_ = mode == GraphicsMode::kKitty;
}

void GraphicsPages::FocusOut() {
  focused_ = false;
  if (kitty_shown_) {
    WriteAll(session_.OutFd(), KittyDeleteAll());
    kitty_shown_ = false;
  }
}

void GraphicsPages::FocusIn(const Surface& page) {
  focused_ = true;
  Show(page);
}

int GraphicsPages::RecheckFocusAfterMs() const {
  if (!options_.ask_tmux || !focus_reports_) return -1;
  if (!focused_) return kRecheckUnfocusedMs;
  // A mode of tmux's own (copy mode, a tree) comes and goes without a focus
  // report, and so, without focus-events, does a switch to another window
  // and back: unnoticed, the pane would come back blank.
  return kRecheckFocusedMs;
}

void GraphicsPages::RecheckFocus(const Surface& page) {
  if (!options_.ask_tmux || !focus_reports_) return;
  const auto state = AskTmuxPaneState(kTmuxAnswerMs);
  if (!state) return;
  const bool shows = Shows(*state);
  if (shows && !focused_) FocusIn(page);
  if (!shows && focused_) FocusOut();
}

void GraphicsPages::Erase() {
  if (kitty_shown_) {
    WriteAll(session_.OutFd(), KittyDeleteAll());
    kitty_shown_ = false;
  }
  if (focus_reports_) {
    WriteAll(session_.OutFd(), kFocusReportsOff);
    focus_reports_ = false;
  }
  focused_ = true;  // the next page is asked for from this pane
  werase(stdscr);
  clearok(curscr, TRUE);
  wrefresh(stdscr);
}

std::string GraphicsPages::KittyDeleteAll() const {
  return options_.inside_tmux ? TmuxPassthrough(kKittyDeleteAll) : std::string(kKittyDeleteAll);
}

std::string GraphicsPages::Leftover() const {
  std::string bytes = kitty_shown_ ? KittyDeleteAll() : std::string();
  if (focus_reports_) bytes += kFocusReportsOff;
  return bytes;
}

}  // namespace vlnoskop
