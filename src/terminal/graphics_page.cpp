#include "terminal/graphics_page.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>

#include "terminal/graphics_probe.h"
#include "terminal/signals.h"

namespace vlnoskop {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view kKittyDeleteAll = "\x1b_Ga=d,d=A\x1b\\";

}  // namespace

void GraphicsPages::ChoosePresenter() {
  if (mode_) return;
  if (options_.forced) {
    mode_ = *options_.forced;
  } else if (session_.LinuxConsole()) {
    mode_ = GraphicsMode::kCells;
  } else {
    mode_ = Probe();
  }
}

GraphicsMode GraphicsPages::Probe() {
  // Keys curses holds already were typed before the replies can come.
  input_.Drain();
  const int in_fd = input_.Fd();
  WriteAll(session_.OutFd(), ProbeQuery(options_.inside_tmux));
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
  parser.Finish();
  input_.TakeRaw(parser.Keys());
  return ChooseGraphicsMode(parser.Result());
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
  struct winsize ws {};
  if (ioctl(out_fd, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0) {
    ws.ws_col = static_cast<unsigned short>(COLS);
    ws.ws_row = static_cast<unsigned short>(LINES);
    ws.ws_xpixel = 0;
    ws.ws_ypixel = 0;
  }
  std::string bytes;
  switch (mode_.value_or(GraphicsMode::kCells)) {
    case GraphicsMode::kSixel: {
      const PageBox box = FitPage(ws.ws_col, ws.ws_row, ws.ws_xpixel, ws.ws_ypixel, false);
      bytes = EncodeSixel(page, box.width_px, box.height_px);
      break;
    }
    case GraphicsMode::kKitty: {
      const PageBox box = FitPage(ws.ws_col, ws.ws_row, ws.ws_xpixel, ws.ws_ypixel, true);
      bytes = EncodeKitty(page, box.cols, box.rows);
      kitty_shown_ = !bytes.empty();
      break;
    }
    case GraphicsMode::kCells:
      break;
  }
  // An encoder that could not make its image leaves the page to the cells,
  // which every terminal shows.
  if (bytes.empty()) bytes = RenderCells(page, ws.ws_col, ws.ws_row);
  WriteAll(out_fd, bytes);
}

void GraphicsPages::Erase() {
  if (kitty_shown_) {
    WriteAll(session_.OutFd(), kKittyDeleteAll);
    kitty_shown_ = false;
  }
  werase(stdscr);
  clearok(curscr, TRUE);
  wrefresh(stdscr);
}

std::string GraphicsPages::Leftover() const {
  return kitty_shown_ ? std::string(kKittyDeleteAll) : std::string();
}

}  // namespace vlnoskop
