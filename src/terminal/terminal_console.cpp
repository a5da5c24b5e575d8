#include "terminal/terminal_console.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>

#define NCURSES_NOMACROS
#include <curses.h>

#include "terminal/colours.h"
#include "terminal/graphics_probe.h"
#include "terminal/key_decoder.h"
#include "terminal/paint.h"
#include "terminal/pixel_page.h"
#include "terminal/terminfo.h"

namespace vlnoskop {

namespace {

using Clock = std::chrono::steady_clock;

// How long a lone ESC waits for the rest of a key sequence.
constexpr int kEscapeDelayMs = 50;
// Readable input that yields nothing this many times in a row is the end of
// the input (a terminal at its end stays readable).
constexpr int kEmptyReadsAtEnd = 64;

constexpr std::string_view kUnderlineCursor = "\x1b[4 q";
constexpr std::string_view kDefaultCursor = "\x1b[0 q";
constexpr std::string_view kKittyDeleteAll = "\x1b_Ga=d,d=A\x1b\\";
// CAN: aborts any escape sequence the terminal is in the middle of (a
// signal may arrive while an image is being written).
constexpr std::string_view kCancel = "\x18";

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // the terminal is gone: nothing more to say to it
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

// A terminfo string capability without its padding ("$<5>"), or "".
std::string Capability(const char* name) {
  const char* s = tigetstr(name);
  if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return {};
  std::string out;
  for (const char* p = s; *p != '\0'; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* end = std::strchr(p, '>');
      if (end != nullptr) {
        p = end;
        continue;
      }
    }
    out += *p;
  }
  return out;
}

bool LocaleIsUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr &&
         (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// ---- Restoring on the signals that end the program ----------------------
//
// The handler may run at any moment, so it only uses what is safe in a
// signal handler: it writes a prepared byte string, resets the terminal
// modes, and raises the signal again with its default action, so that the
// program ends by that signal (a shell then reports 128 + its number).

// SIGABRT too: a failed check or std::terminate should not leave the
// terminal unusable either.
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT};
constexpr std::size_t kSignalCount = std::size(kEndingSignals);

char g_restore[1024];
std::size_t g_restore_len = 0;
struct termios g_termios;
bool g_termios_valid = false;
int g_in_fd = 0;
int g_out_fd = 1;
volatile std::sig_atomic_t g_armed = 0;
// The actions as they were before curses started: curses puts handlers of
// its own on SIGINT and SIGTERM, which would end the program with status 1
// once the console is restored, and act on a screen that no longer exists.
struct sigaction g_previous[kSignalCount];

extern "C" void OnEndingSignal(int sig) {
  if (g_armed) {
    g_armed = 0;
    std::size_t done = 0;
    while (done < g_restore_len) {
      const ssize_t n = write(g_out_fd, g_restore + done, g_restore_len - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    if (g_termios_valid) tcsetattr(g_in_fd, TCSANOW, &g_termios);
  }
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(sig, &dfl, nullptr);
  raise(sig);  // delivered when the handler returns
}

// Ctrl+Z: curses gives the terminal back and stops the program, and sets it
// up again when the program goes on; the cursor shape (and the Linux
// console's bell) are not curses' to know, so they are reset around it.
char g_suspend[64];
std::size_t g_suspend_len = 0;
char g_resume[64];
std::size_t g_resume_len = 0;
struct sigaction g_curses_suspend;
struct sigaction g_our_suspend;

void WriteSignalSafe(const char* bytes, std::size_t len) {
  std::size_t done = 0;
  while (done < len) {
    const ssize_t n = write(g_out_fd, bytes + done, len - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
}

extern "C" void OnSuspend(int sig) {
  const int saved_errno = errno;
  WriteSignalSafe(g_suspend, g_suspend_len);
  if ((g_curses_suspend.sa_flags & SA_SIGINFO) == 0 && g_curses_suspend.sa_handler != SIG_DFL &&
      g_curses_suspend.sa_handler != SIG_IGN) {
    g_curses_suspend.sa_handler(sig);  // stops here; returns once continued
    // curses puts its own handler back on its way out: ours again.
    sigaction(SIGTSTP, &g_our_suspend, nullptr);
  } else {
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    sigaction(SIGTSTP, &dfl, nullptr);
    sigset_t unblock;
    sigemptyset(&unblock);
    sigaddset(&unblock, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
    raise(SIGTSTP);
    sigaction(SIGTSTP, &g_our_suspend, nullptr);
  }
  WriteSignalSafe(g_resume, g_resume_len);
  errno = saved_errno;
}

void ArmSuspend(std::string_view suspend, std::string_view resume) {
  g_suspend_len = std::min(suspend.size(), sizeof g_suspend);
  std::memcpy(g_suspend, suspend.data(), g_suspend_len);
  g_resume_len = std::min(resume.size(), sizeof g_resume);
  std::memcpy(g_resume, resume.data(), g_resume_len);
  sigaction(SIGTSTP, nullptr, &g_curses_suspend);
  g_our_suspend = {};
  g_our_suspend.sa_handler = OnSuspend;
  sigemptyset(&g_our_suspend.sa_mask);
  sigaction(SIGTSTP, &g_our_suspend, nullptr);
}

void DisarmSuspend() {
  sigaction(SIGTSTP, &g_curses_suspend, nullptr);
}

// Before curses starts.
void SaveSignalActions() {
  for (std::size_t i = 0; i < kSignalCount; ++i)
    sigaction(kEndingSignals[i], nullptr, &g_previous[i]);
}

void ArmSignals(std::string_view restore, const struct termios* modes, int in_fd, int out_fd) {
  g_restore_len = std::min(restore.size(), sizeof g_restore);
  std::memcpy(g_restore, restore.data(), g_restore_len);
  g_termios_valid = modes != nullptr;
  if (modes != nullptr) g_termios = *modes;
  g_in_fd = in_fd;
  g_out_fd = out_fd;
  struct sigaction sa {};
  sa.sa_handler = OnEndingSignal;
  sigemptyset(&sa.sa_mask);
  for (int sig : kEndingSignals) sigaddset(&sa.sa_mask, sig);
  for (int sig : kEndingSignals) sigaction(sig, &sa, nullptr);
  g_armed = 1;
}

void DisarmSignals() {
  g_armed = 0;
  for (std::size_t i = 0; i < kSignalCount; ++i)
    sigaction(kEndingSignals[i], &g_previous[i], nullptr);
}

// What one wait for input brought.
struct Input {
  enum Kind { kNone, kKey, kResize, kTimeout } kind = kNone;
  CursesInput key;
};

}  // namespace

struct TerminalConsole::Impl {
  explicit Impl(const TerminalOptions& options);
  ~Impl();

  void Restore(bool clear_screen);

  // Brings the terminal up to date with the text screen; false (and the
  // size notice shown instead) while the terminal is smaller than 80 x 25.
  bool Paint(const TextScreen& s);
  void ShowTooSmall();
  Input TryRead();
  Input WaitInput(int timeout_ms);
  void Take(const CursesInput& key);
  std::uint8_t NextKey(const TextScreen& s);
  void Delay(const TextScreen& s, int pause_ms);
  std::uint8_t ShowGraphicsUntilKey(const Surface& page);
  ProbeParser AskTerminal(std::string_view query);
  GraphicsMode Probe();
  void ChooseGraphics();
  void ShowPage(const Surface& page);
  void ErasePage();
  // Inside tmux the delete goes the way the image went.
  std::string KittyDeleteAll() const {
    return inside_tmux ? TmuxPassthrough(kKittyDeleteAll) : std::string(kKittyDeleteAll);
  }

  int in_fd;
  int out_fd;
  FILE* out_file = nullptr;
  FILE* in_file = nullptr;
  SCREEN* screen = nullptr;
  struct termios saved_modes {};
  bool saved_modes_valid = false;
  bool signals_armed = false;
  bool restored = false;

  Bell* bell;
  std::unique_ptr<TerminalBell> own_bell;
  int colour_count = 0;
  std::unique_ptr<ColourPairs> pairs;
  ExtendedKeyCodes extended;
  Utf8Assembler utf8;  // a typed character of several bytes, as far as it came
  bool linux_console = false;
  bool has_cursor_shape = false;
  bool suspend_armed = false;
  std::string clear_sequence;

  std::optional<TextScreen> painted;  // what the terminal shows now
  bool full_repaint = true;
  int bells_rung = 0;
  int cursor_state = -1;  // curs_set as last sent; -1 unknown
  bool too_small_shown = false;
  int notice_cols = 0;
  int notice_rows = 0;
  int empty_reads = 0;

  std::deque<std::uint8_t> keys;  // type-ahead, in the order typed

  std::optional<GraphicsMode> forced_graphics;
  std::optional<GraphicsMode> graphics;
  bool inside_tmux;
  int probe_timeout_ms;
  bool kitty_shown = false;
  ImageLimit sixel_limit;  // as the probe found it
};

TerminalConsole::Impl::Impl(const TerminalOptions& options)
    : in_fd(options.in_fd),
      out_fd(options.out_fd),
      bell(options.bell),
      forced_graphics(options.graphics),
      inside_tmux(options.inside_tmux),
      probe_timeout_ms(options.probe_timeout_ms) {
  // Letters travel as UTF-8 both ways; without a UTF-8 locale curses would
  // neither show nor read them.
  std::setlocale(LC_ALL, "");
  if (!LocaleIsUtf8()) std::setlocale(LC_CTYPE, "C.UTF-8");

  std::string term = options.term;
  if (term.empty()) {
    const char* env = std::getenv("TERM");
    if (env == nullptr || *env == '\0')
      throw TerminalStartError("the terminal type (TERM) is not set");
    term = env;
  }
  saved_modes_valid = tcgetattr(in_fd, &saved_modes) == 0;
  // An unknown type is found out before newterm, which would leak its
  // half-made screen on that failure.
  if (!IsKnownTerminalType(term.c_str()))
    throw TerminalStartError("unknown terminal type '" + term + "'");

  const int out_dup = dup(out_fd);
  const int in_dup = dup(in_fd);
  out_file = out_dup >= 0 ? fdopen(out_dup, "w") : nullptr;
  in_file = in_dup >= 0 ? fdopen(in_dup, "r") : nullptr;
  if (out_file == nullptr || in_file == nullptr) {
    if (out_file != nullptr)
      std::fclose(out_file);
    else if (out_dup >= 0)
      close(out_dup);
    if (in_file != nullptr)
      std::fclose(in_file);
    else if (in_dup >= 0)
      close(in_dup);
    throw TerminalStartError("cannot open the terminal");
  }
  if (options.handle_signals) SaveSignalActions();
  // The window size from the terminal itself, even if LINES or COLUMNS are
  // set in the environment: they would hide every resize.
  use_tioctl(TRUE);
  screen = newterm(term.c_str(), out_file, in_file);
  if (screen == nullptr) {
    std::fclose(out_file);
    std::fclose(in_file);
    throw TerminalStartError("unknown terminal type '" + term + "'");
  }
  set_term(screen);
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
      colour_count = COLORS;
    }
    pairs = std::make_unique<ColourPairs>(
        has_colors() ? COLOR_PAIRS : 0,
        [](short pair, short fg, short bg) { return init_pair(pair, fg, bg) == OK; });
    for (const NamedKey& named : kNamedExtendedKeys) {
      const std::string seq = Capability(named.terminfo_name);
      if (seq.empty()) continue;
      const int code = key_defined(seq.c_str());
      if (code > 0) extended[code] = named.scan_code;
    }
    if (bell == nullptr) {
      own_bell = std::make_unique<TerminalBell>(out_fd);
      bell = own_bell.get();
    }
    linux_console = IsLinuxConsole(term);
    has_cursor_shape = !Capability("Ss").empty();
    clear_sequence = Capability("clear");

    std::string restore(kCancel);
    restore += Capability("sgr0");
    restore += Capability("cnorm");
    restore += Capability("rmkx");
    restore += Capability("rmcup");
    if (has_cursor_shape) restore += kDefaultCursor;
    if (linux_console) restore += kLinuxBellDefaults;
    if (options.handle_signals) {
      // Only one console is armed at a time: the program's.
      ArmSignals(restore, saved_modes_valid ? &saved_modes : nullptr, in_fd, out_fd);
      signals_armed = true;
    }

    std::string start;
    if (has_cursor_shape) start += kUnderlineCursor;
    if (linux_console) start += kLinuxBellSetup;
    WriteAll(out_fd, start);
    if (options.handle_signals && (has_cursor_shape || linux_console)) {
      std::string suspend;
      if (has_cursor_shape) suspend += kDefaultCursor;
      if (linux_console) suspend += kLinuxBellDefaults;
      ArmSuspend(suspend, start);
      suspend_armed = true;
    }
  } catch (...) {
    Restore(false);
    throw;
  }
}

TerminalConsole::Impl::~Impl() {
  Restore(false);
}

void TerminalConsole::Impl::Restore(bool clear_screen) {
  if (restored) return;
  restored = true;
  if (suspend_armed) {
    DisarmSuspend();
    suspend_armed = false;
  }
  set_term(screen);
  endwin();
  std::string tail;
  if (kitty_shown) tail += KittyDeleteAll();
  if (has_cursor_shape) tail += kDefaultCursor;
  if (linux_console) tail += kLinuxBellDefaults;
  if (clear_screen) tail += clear_sequence;
  WriteAll(out_fd, tail);
  if (saved_modes_valid) tcsetattr(in_fd, TCSADRAIN, &saved_modes);
  delscreen(screen);
  screen = nullptr;
  std::fclose(out_file);
  std::fclose(in_file);
  // Only now: a signal while the terminal is being given back (this can
  // take long: the modes wait until the output is drained) still restores
  // it and ends the program by that signal.
  if (signals_armed) {
    DisarmSignals();
    signals_armed = false;
  }
}

void TerminalConsole::Impl::ShowTooSmall() {
  if (too_small_shown && notice_cols == COLS && notice_rows == LINES) return;
  too_small_shown = true;
  notice_cols = COLS;
  notice_rows = LINES;
  painted.reset();
  werase(stdscr);
  wattr_set(stdscr, A_NORMAL, 0, nullptr);
  const std::string have = std::to_string(COLS) + " × " + std::to_string(LINES);
  const std::string slovak = "Okno terminálu je malé: treba 80 × 25 znakov, má " + have + ".";
  const std::string english =
      "The terminal window is too small: 80 × 25 needed, it has " + have + ".";
  // Each text from the start of a row; curses wraps what is wider than the window.
  const int cols = std::max(COLS, 1);
  int slovak_cells = 0;  // one cell per character: count the UTF-8 lead bytes
  for (char c : slovak) slovak_cells += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  const int slovak_rows = (slovak_cells + cols - 1) / cols;
  mvwaddstr(stdscr, 0, 0, slovak.c_str());
  if (slovak_rows < LINES) mvwaddstr(stdscr, slovak_rows, 0, english.c_str());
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
    werase(stdscr);
    clearok(curscr, TRUE);
  }
  for (const PaintRun& run : DiffScreens(painted ? &*painted : nullptr, s)) {
    const CursesColour c = MapAttribute(run.attr, colour_count);
    const short pair = pairs->PairFor(c.fg, c.bg);
    wattr_set(stdscr, c.bold ? A_BOLD : A_NORMAL, pair, nullptr);
    const std::wstring text = DisplayText(run.kam);
    // The bottom-right cell cannot advance the cursor, so curses reports an
    // error there although the character is written: nothing to handle.
    mvwaddnwstr(stdscr, run.row - 1, run.col - 1, text.c_str(), static_cast<int>(text.size()));
  }
  painted = s;
  if (s.BellCount() > bells_rung) bell->Ring();
  bells_rung = s.BellCount();
  const int cursor = s.CursorVisible() ? 1 : 0;
  if (cursor != cursor_state) {
    curs_set(cursor);
    cursor_state = cursor;
  }
  wmove(stdscr, s.WhereY() - 1, s.WhereX() - 1);
  wrefresh(stdscr);
  return true;
}

Input TerminalConsole::Impl::TryRead() {
  // Bytes, not curses' own characters: get_wch drops a character cut
  // between two reads, and after a broken byte the key that follows it too.
  wtimeout(stdscr, 0);
  for (;;) {
    const int c = wgetch(stdscr);
    if (c == ERR) return {};  // nothing more now; a character begun waits for its rest
    if (c == KEY_RESIZE) return {Input::kResize, {}};
    if (c > 0xFF) {
      utf8.Reset();
      return {Input::kKey, {true, static_cast<std::uint32_t>(c)}};
    }
    if (const auto ch = utf8.Feed(static_cast<std::uint8_t>(c))) {
      return {Input::kKey, {false, static_cast<std::uint32_t>(*ch)}};
    }
  }
}

Input TerminalConsole::Impl::WaitInput(int timeout_ms) {
  // First what curses holds already: a resize it noticed, bytes it read ahead.
  if (Input in = TryRead(); in.kind != Input::kNone) {
    empty_reads = 0;
    return in;
  }
  pollfd p{in_fd, POLLIN, 0};
  const int r = poll(&p, 1, timeout_ms);
  if (r == 0) return {Input::kTimeout, {}};
  if (r < 0) {
    if (errno == EINTR) return TryRead();  // a resize interrupts the wait
    throw TerminalGone{};
  }
  if ((p.revents & (POLLERR | POLLNVAL)) != 0) throw TerminalGone{};
  if (Input in = TryRead(); in.kind != Input::kNone) {
    empty_reads = 0;
    return in;
  }
  if ((p.revents & POLLHUP) != 0) throw TerminalGone{};
  // Readable but nothing came: the input has ended, unless curses merely
  // swallowed a broken byte and the input is drained now.
  pollfd again{in_fd, POLLIN, 0};
  if (poll(&again, 1, 0) <= 0) {
    empty_reads = 0;
  } else if (++empty_reads >= kEmptyReadsAtEnd) {
    throw TerminalGone{};
  }
  return {};
}

void TerminalConsole::Impl::Take(const CursesInput& key) {
  const DosKey k = DecodeKey(key, extended);
  for (int i = 0; i < k.count; ++i) keys.push_back(k.bytes[i]);
}

std::uint8_t TerminalConsole::Impl::NextKey(const TextScreen& s) {
  for (;;) {
    if (!Paint(s)) {
      // Wait for a window large enough; keys typed meanwhile answer a
      // screen the user cannot see and are dropped.
      for (;;) {
        const Input in = WaitInput(-1);
        if (in.kind == Input::kResize) break;
      }
      continue;
    }
    if (!keys.empty()) {
      const std::uint8_t k = keys.front();
      keys.pop_front();
      return k;
    }
    const Input in = WaitInput(-1);
    if (in.kind == Input::kKey) Take(in.key);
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
    const Input in = WaitInput(static_cast<int>(left) + 1);
    if (in.kind == Input::kKey && !too_small_shown) Take(in.key);
    if (in.kind == Input::kResize) {
      full_repaint = true;
      Paint(s);
    }
  }
}

// Sends a query and reads the terminal's replies until its DA1 reply or the
// probe's time is up; keys typed meanwhile are kept as keys.
ProbeParser TerminalConsole::Impl::AskTerminal(std::string_view query) {
  // Keys curses holds already were typed before the replies can come.
  for (;;) {
    const Input in = TryRead();
    if (in.kind == Input::kNone) break;
    if (in.kind == Input::kKey) Take(in.key);
    if (in.kind == Input::kResize) full_repaint = true;
  }
  WriteAll(out_fd, query);
  ProbeParser parser;
  const auto deadline = Clock::now() + std::chrono::milliseconds(probe_timeout_ms);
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
  const std::string typed = DecodeRawKeys(
      parser.Keys(), [](std::string_view seq) { return key_defined(std::string(seq).c_str()); },
      extended);
  for (char c : typed) keys.push_back(static_cast<std::uint8_t>(c));
  return parser;
}

GraphicsMode TerminalConsole::Impl::Probe() {
  const ProbeResult result = AskTerminal(ProbeQuery(inside_tmux)).Result();
  sixel_limit = {result.sixel_max_width, result.sixel_max_height};
  return ChooseGraphicsMode(result);
}

void TerminalConsole::Impl::ChooseGraphics() {
  // The Linux console has no pixel graphics, and it would print the kitty
  // query as text: nothing to ask there.
  if (forced_graphics && (!inside_tmux || *forced_graphics == GraphicsMode::kCells)) {
    graphics = *forced_graphics;
  } else if (linux_console) {
    graphics = GraphicsMode::kCells;
  } else if (forced_graphics) {
    // Inside tmux a forced image goes through the passthrough too: only a
    // reply through it shows that tmux lets it pass.
    const ProbeResult result = AskTerminal(ProbeQuery(true)).Result();
    sixel_limit = {result.sixel_max_width, result.sixel_max_height};
    graphics = result.answered ? *forced_graphics : GraphicsMode::kCells;
  } else {
    graphics = Probe();
  }
}

void TerminalConsole::Impl::ShowPage(const Surface& page) {
  // A blank terminal with the cursor hidden at the top-left cell, and curses
  // knowing it; the page is then written past curses.
  curs_set(0);
  cursor_state = 0;
  werase(stdscr);
  clearok(curscr, TRUE);
  wmove(stdscr, 0, 0);
  wrefresh(stdscr);
  std::fflush(out_file);
  struct winsize ws {};
  if (ioctl(out_fd, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0) {
    ws.ws_col = static_cast<unsigned short>(COLS);
    ws.ws_row = static_cast<unsigned short>(LINES);
    ws.ws_xpixel = 0;
    ws.ws_ypixel = 0;
  }
  const PixelPage pixels =
      PixelPageBytes(page, *graphics, {ws.ws_col, ws.ws_row, ws.ws_xpixel, ws.ws_ypixel},
                     inside_tmux, sixel_limit);
  if (!pixels.image.empty()) {
    WriteAll(out_fd, pixels.cursor);
    // tmux moves the outer terminal's cursor to the pane's only between
    // two reads of the pane's output, and writes a passthrough wherever
    // that cursor is: its own answer to DA1 shows the move was read first.
    if (inside_tmux) AskTerminal("\x1b[c");
    WriteAll(out_fd, pixels.image);
    kitty_shown = *graphics == GraphicsMode::kKitty;
  } else {
    // No pixels, or an image that could not be made or cannot pass: the
    // cells, which every terminal shows.
    WriteAll(out_fd, RenderCells(page, ws.ws_col, ws.ws_row));
  }
  // The terminal no longer shows what curses and the painter believe.
  painted.reset();
  full_repaint = true;
}

void TerminalConsole::Impl::ErasePage() {
  if (kitty_shown) {
    WriteAll(out_fd, KittyDeleteAll());
    kitty_shown = false;
  }
  werase(stdscr);
  clearok(curscr, TRUE);
  wrefresh(stdscr);
  painted.reset();
  full_repaint = true;
}

std::uint8_t TerminalConsole::Impl::ShowGraphicsUntilKey(const Surface& page) {
  if (!graphics) ChooseGraphics();
  ShowPage(page);
  while (keys.empty()) {
    const Input in = WaitInput(-1);
    if (in.kind == Input::kKey) Take(in.key);
    if (in.kind == Input::kResize) ShowPage(page);
  }
  const std::uint8_t k = keys.front();
  keys.pop_front();
  ErasePage();
  return k;
}

TerminalConsole::TerminalConsole(const TerminalOptions& options)
    : impl_(std::make_unique<Impl>(options)) {}

TerminalConsole::~TerminalConsole() = default;

std::uint8_t TerminalConsole::ReadKey() {
  return impl_->NextKey(screen_);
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

void TerminalConsole::Restore(bool clear_screen) {
  impl_->Restore(clear_screen);
}

std::optional<GraphicsMode> TerminalConsole::Graphics() const {
  return impl_->graphics;
}

}  // namespace vlnoskop
