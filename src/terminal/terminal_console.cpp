#include "terminal/terminal_console.h"

#include <langinfo.h>

#include <chrono>
#include <cstring>
#include <ctime>

#define NCURSES_NOMACROS
#include <curses.h>

#include "terminal/colours.h"
#include "terminal/curses_session.h"
#include "terminal/graphics_page.h"
#include "terminal/input/terminal_input.h"
#include "terminal/paint.h"
#include "terminal/signals.h"
#include "terminal/terminfo.h"

namespace vlnoskop {

namespace {

using Clock = std::chrono::steady_clock;

}  // namespace

bool LocaleIsUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr &&
         (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// The pieces of the terminal, in the order they are set up (and given back
// in the reverse order): curses' session, the input, the graphics page.
// What is left here is painting the text screen and the waits that paint.
struct TerminalConsole::Impl {
  explicit Impl(const TerminalOptions& options);

  // Brings the terminal up to date with the text screen; false (and the
  // size notice shown instead) while the terminal is smaller than 80 x 25.
  bool Paint(const TextScreen& s);
  void ShowTooSmall();
  std::uint8_t NextKey(const TextScreen& s);
  void Delay(const TextScreen& s, int pause_ms);
  std::uint8_t ShowGraphicsUntilKey(const Surface& page);
  void Restore(const TextScreen* last_screen);
  // The terminal shows what curses and the painter do not know of.
  void Forget();

  CursesSession session;
  TerminalInput input;
  GraphicsPages pages;
  ColourPairs pairs;
  Bell* bell;
  std::unique_ptr<Bell> own_bell;

  std::optional<TextScreen> painted;  // what the terminal shows now
  bool full_repaint = true;
  int bells_rung = 0;
  int cursor_state = -1;  // curs_set as last sent; -1 unknown
  bool too_small_shown = false;
  int notice_cols = 0;
  int notice_rows = 0;
  bool restored = false;
};

TerminalConsole::Impl::Impl(const TerminalOptions& options)
    : session(options.in_fd, options.out_fd, options.term, options.handle_signals),
      input(options.in_fd),
      pages(session, input,
            GraphicsPageOptions{options.graphics, options.inside_tmux, options.probe_timeout_ms,
                                options.ask_tmux}),
      pairs(has_colors() ? COLOR_PAIRS : 0,
            [](short pair, short fg, short bg) { return init_pair(pair, fg, bg) == OK; }),
      bell(options.bell) {
  if (bell == nullptr) {
    if (options.quiet) {
      own_bell = std::make_unique<SilentBell>();
    } else {
      own_bell = std::make_unique<TerminalBell>(options.out_fd);
    }
    bell = own_bell.get();
  }
}

namespace {

bool AllBlank(const TextScreen& s) {
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    for (int col = 1; col <= TextScreen::kCols; ++col) {
      const std::uint8_t ch = s.At(col, row).ch;
      if (ch != ' ' && ch != 0) return false;
    }
  }
  return true;
}

}  // namespace

void TerminalConsole::Impl::Restore(const TextScreen* last_screen) {
  if (restored) return;
  restored = true;
  // Where the terminal has no screen of the program's own (no alternate
  // screen: the Linux console, TERM=linux), the program's last screen
  // stays. A cleared one (quitting clears it white on black) is then the
  // terminal's own screen cleared, in its own colours with the cursor at
  // the top: an 80 x 25 page of black in a larger window would stay behind
  // as a black box.
  const bool own_screen = !Capability("smcup").empty() && !Capability("rmcup").empty();
  std::string cleared;
  if (last_screen != nullptr && !own_screen && AllBlank(*last_screen)) {
    cleared = Capability("sgr0") + Capability("clear");
    last_screen = nullptr;
  }
  // The program's last screen is shown before the terminal is given back.
  if (last_screen != nullptr) Paint(*last_screen);
  session.Restore(pages.Leftover());
  if (!cleared.empty()) WriteAll(session.OutFd(), cleared);
}

void TerminalConsole::Impl::Forget() {
  painted.reset();
  full_repaint = true;
  cursor_state = -1;
}

void TerminalConsole::Impl::ShowTooSmall() {
  if (too_small_shown && notice_cols == COLS && notice_rows == LINES) return;
  too_small_shown = true;
  notice_cols = COLS;
  notice_rows = LINES;
  painted.reset();
  werase(stdscr);
  wattr_set(stdscr, A_NORMAL, 0, nullptr);
  const std::vector<std::string> lines = TooSmallNotice(COLS, LINES);
  for (std::size_t i = 0; i < lines.size(); ++i)
    mvwaddstr(stdscr, static_cast<int>(i), 0, lines[i].c_str());
  curs_set(0);
  cursor_state = 0;
  clearok(curscr, TRUE);
  wrefresh(stdscr);
}

bool TerminalConsole::Impl::Paint(const TextScreen& s) {
  if (COLS < TextScreen::kCols || LINES < TextScreen::kRows) {
    ShowTooSmall();
    return false;
  }
  if (too_small_shown || full_repaint) {
    too_small_shown = false;
    full_repaint = false;
    painted.reset();
    cursor_state = -1;
    // In a larger terminal the cells around the page keep the terminal's
    // own background: the window's, which is never set.
    werase(stdscr);
    clearok(curscr, TRUE);
  }
  const CellOrigin origin = PageOrigin(LINES, COLS);
  for (const PaintRun& run : DiffScreens(painted ? &*painted : nullptr, s)) {
    const CursesColour c = MapAttribute(run.attr, session.ColourCount());
    const short pair = pairs.PairFor(c.fg, c.bg);
    wattr_set(stdscr, c.bold ? A_BOLD : A_NORMAL, pair, nullptr);
    const std::wstring text = DisplayText(run.kam);
    // The bottom-right cell cannot advance the cursor, so curses reports an
    // error there although the character is written: nothing to handle.
    mvwaddnwstr(stdscr, origin.row + run.row - 1, origin.col + run.col - 1, text.c_str(),
                static_cast<int>(text.size()));
  }
  painted = s;
  if (s.BellCount() > bells_rung) bell->Ring();
  bells_rung = s.BellCount();
  const int cursor = s.CursorVisible() ? 1 : 0;
  if (cursor != cursor_state) {
    curs_set(cursor);
    cursor_state = cursor;
  }
  wmove(stdscr, origin.row + s.WhereY() - 1, origin.col + s.WhereX() - 1);
  wrefresh(stdscr);
  return true;
}

std::uint8_t TerminalConsole::Impl::NextKey(const TextScreen& s) {
  for (;;) {
    if (!Paint(s)) {
      // Wait for a window large enough; keys typed meanwhile are kept for
      // the page, as typed ahead (the user may go on typing what the page
      // asked for while enlarging the window).
      for (;;) {
        const Input in = input.Wait(-1);
        if (in.kind == Input::kKey) input.Take(in.key);
        if (in.kind == Input::kResize) break;
      }
      continue;
    }
    if (input.HasKey()) return input.PopKey();
    const Input in = input.Wait(-1);
    input.Keep(in);
    if (in.kind == Input::kResize) full_repaint = true;
  }
}

void TerminalConsole::Impl::Delay(const TextScreen& s, int pause_ms) {
  // The screen as it stands is what the pause shows.
  Paint(s);
  const auto deadline = Clock::now() + std::chrono::milliseconds(pause_ms);
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return;
    const Input in = input.Wait(static_cast<int>(left) + 1);
    input.Keep(in);
    if (in.kind == Input::kResize) {
      full_repaint = true;
      Paint(s);
    }
  }
}

std::uint8_t TerminalConsole::Impl::ShowGraphicsUntilKey(const Surface& page) {
  pages.ChoosePresenter();
  pages.Show(page);
  Forget();
  std::uint8_t k = 0;
  for (;;) {
    while (!input.HasKey()) {
      const Input in = input.Wait(pages.RecheckFocusAfterMs());
      // A paste does not answer the chart: it is not even kept.
      if (in.kind == Input::kTimeout) pages.RecheckFocus(page);
      if (in.kind == Input::kKey) input.Take(in.key);
      if (in.kind == Input::kResize) {
        pages.ChoosePresenter(false);
        pages.Show(page);
      }
      if (in.kind == Input::kFocusOut) pages.FocusOut();
      if (in.kind == Input::kFocusIn) pages.FocusIn(page);
    }
    k = input.PopKey();
    if (k != key::kExtended || !input.PasteIsNext()) break;
    input.PopKey();  // a paste typed ahead before the chart
    input.PopPaste();
  }
  pages.Erase();
  Forget();
  return k;
}

TerminalConsole::TerminalConsole(const TerminalOptions& options)
    : impl_(std::make_unique<Impl>(options)) {}

TerminalConsole::~TerminalConsole() {
  impl_->Restore(nullptr);
}

std::uint8_t TerminalConsole::ReadRawKey() {
  const std::uint8_t k = impl_->NextKey(screen_);
  if (k == key::kExtended && impl_->input.PasteIsNext()) OfferPaste(impl_->input.PopPaste());
  return k;
}

void TerminalConsole::Delay(int pause_ms) {
  impl_->Delay(screen_, pause_ms);
}

void TerminalConsole::Beep() {
  impl_->bell->Ring();
}

SystemDate TerminalConsole::Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return SystemDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::uint8_t TerminalConsole::ShowGraphicsUntilKey(const Surface& page) {
  return impl_->ShowGraphicsUntilKey(page);
}

void TerminalConsole::Restore(bool show_last_screen) {
  impl_->Restore(show_last_screen ? &screen_ : nullptr);
}

std::optional<GraphicsMode> TerminalConsole::Graphics() const {
  return impl_->pages.Mode();
}

}  // namespace vlnoskop
