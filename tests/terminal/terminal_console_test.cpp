// The terminal console on a pseudo-terminal: real curses, real key
// sequences as an xterm sends them, and the bytes the console writes back.
#include "terminal/terminal_console.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pthread.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <clocale>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "chart/chart_test_support.h"
#include "platform/kamenicky.h"

namespace vlnoskop {
namespace {

// The user's side of a pseudo-terminal: types bytes and collects everything
// the program writes (collected all the time, so that no write blocks).
class FakeTerminal {
 public:
  explicit FakeTerminal(int cols = 80, int rows = 25) {
    struct winsize ws {};
    ws.ws_col = static_cast<unsigned short>(cols);
    ws.ws_row = static_cast<unsigned short>(rows);
    if (openpty(&master_, &slave_, nullptr, nullptr, &ws) != 0) {
      ADD_FAILURE() << "openpty failed";
      return;
    }
    reader_ = std::thread([this] { Collect(); });
  }

  ~FakeTerminal() {
    stop_ = true;
    if (reader_.joinable()) reader_.join();
    if (master_ >= 0) close(master_);
    close(slave_);
  }

  int Slave() const { return slave_; }

  void Type(std::string_view bytes) {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  // The user closes the terminal.
  void HangUp() {
    stop_ = true;
    reader_.join();
    close(master_);
    master_ = -1;
  }

  // Everything written since the last call.
  std::string TakeOutput() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::string out;
    out.swap(output_);
    return out;
  }

  // Everything written since the last call, once it holds `text` (waiting
  // a few seconds at most: the pseudo-terminal passes bytes on a moment
  // after they were written). Bytes of one write arrive in order, so all
  // that was written before `text` is there too.
  std::string TakeOutputThrough(std::string_view text) {
    EXPECT_TRUE(WaitForOutput(text)) << "never written: " << text;
    return TakeOutput();
  }

  // Everything written since the last call, to the last byte: a marker
  // written to the terminal now arrives after every byte written before it,
  // so once the marker is there nothing earlier is still on its way (a paint
  // may reach the reader in pieces). The marker itself is left out.
  std::string TakeAllWritten() {
    constexpr std::string_view kMarker = "\x02all written\x03";
    EXPECT_EQ(write(slave_, kMarker.data(), kMarker.size()), static_cast<ssize_t>(kMarker.size()));
    std::string out = TakeOutputThrough(kMarker);
    const std::size_t at = out.rfind(kMarker);
    if (at != std::string::npos) out.erase(at, kMarker.size());
    return out;
  }

  // Waits (at most a few seconds) until the output holds `text`, after
  // `after` where that is given.
  bool WaitForOutput(std::string_view text, std::string_view after = {}) {
    for (int i = 0; i < 500; ++i) {
      {
        std::lock_guard<std::mutex> lock(mutex_);
        const std::size_t from = output_.find(after);
        if (from != std::string::npos &&
            output_.find(text, from + after.size()) != std::string::npos)
          return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

 private:
  void Collect() {
    char buf[4096];
    while (!stop_) {
      pollfd p{master_, POLLIN, 0};
      if (poll(&p, 1, 10) <= 0) continue;
      const ssize_t n = read(master_, buf, sizeof buf);
      if (n <= 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        continue;
      }
      std::lock_guard<std::mutex> lock(mutex_);
      output_.append(buf, static_cast<std::size_t>(n));
    }
  }

  int master_ = -1;
  int slave_ = -1;
  std::thread reader_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::string output_;
};

class RecordingBell : public Bell {
 public:
  void Ring() override { ++rings; }
  int rings = 0;
};

TerminalOptions OptionsFor(const FakeTerminal& t, Bell* bell) {
  // As main sets it before the console starts.
  std::setlocale(LC_ALL, "");
  if (!LocaleIsUtf8()) std::setlocale(LC_CTYPE, "C.UTF-8");
  TerminalOptions o;
  o.in_fd = t.Slave();
  o.out_fd = t.Slave();
  o.term = "xterm-256color";
  o.bell = bell;
  o.handle_signals = false;
  return o;
}

std::string ReadKeys(TerminalConsole& console, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += static_cast<char>(console.ReadKey());
  return out;
}

std::string Ext(int scan) {
  return std::string("\0", 1) + static_cast<char>(scan);
}

TEST(TerminalConsole, KeysAsAnXtermSendsThem) {
  FakeTerminal t;
  RecordingBell bell;
  TerminalConsole console(OptionsFor(t, &bell));
  // xterm in keypad mode: F1, Shift+F1, Up, Ctrl+Left, Delete; then DEL as
  // Backspace, Enter, UTF-8 letters (one outside the code page).
  t.Type("a\x1bOP\x1b[1;2P\x1bOA\x1b[1;5D\x1b[3~\x7f\r\xC5\xBE\xE2\x82\xAC\xC3\xB4");
  const std::string expected =
      "a" + Ext(0x3B) + Ext(0x54) + Ext(0x48) + Ext(0x73) + Ext(0x53) + "\b\r" + "\x91" + "\x93";
  EXPECT_EQ(ReadKeys(console, static_cast<int>(expected.size())), expected);
  // A lone Escape is Escape once the short escape delay has passed.
  t.Type("\x1b");
  EXPECT_EQ(console.ReadKey(), key::kEscape);
}

// Focus reports (CSI I, CSI O) are never keys: not Escape, "[" and a letter.
TEST(TerminalConsole, FocusReportsAreNoKeys) {
  FakeTerminal t;
  RecordingBell bell;
  TerminalConsole console(OptionsFor(t, &bell));
  t.Type("\x1b[Ia\x1b[O\x1b[I\x1b[Ob");
  console.Delay(50);  // and none during a pause
  t.Type("\x1b[O");
  t.Type("c");
  EXPECT_EQ(ReadKeys(console, 3), "abc");
}

TEST(TerminalConsole, KeysTypedDuringAPauseAreKeptInOrder) {
  FakeTerminal t;
  RecordingBell bell;
  TerminalConsole console(OptionsFor(t, &bell));
  t.Type("xy\x1b[15~");
  console.Delay(150);
  t.Type("z");
  EXPECT_EQ(ReadKeys(console, 5), "xy" + Ext(0x3F) + "z");
}

// A paste far larger than the terminal's buffer: one paste with its first
// line, and what follows its end mark in the same writes (a key curses
// would know, a reply, letters) the keys it is, in order.
TEST(TerminalConsole, AHugePasteIsOnePasteAndTheKeysAfterItStayKeys) {
  FakeTerminal t;
  RecordingBell bell;
  TerminalConsole console(OptionsFor(t, &bell));
  std::string lines;
  for (int i = 0; i < 40000; ++i) lines += "n\r\x1b[A c 1.1.2000 \xC5\xBE\r\n";
  const std::string typed = "a\x1b[200~5.3.1990\r\n" + lines + "\x1b[201~x\x1bOA\x1b[?62;22cy";
  std::thread typist([&] { t.Type(typed); });
  EXPECT_EQ(console.ReadKeyOrPaste(), 'a');
  EXPECT_EQ(console.ReadKeyOrPaste(), key::kExtended);
  EXPECT_EQ(console.ReadKeyOrPaste(), key::kPaste);
  EXPECT_EQ(console.TakePaste(), "5.3.1990");
  EXPECT_EQ(ReadKeys(console, 4), "x" + Ext(0x48) + "y");
  typist.join();
}

TEST(TerminalConsole, BeepsGoToTheBell) {
  FakeTerminal t;
  RecordingBell bell;
  TerminalConsole console(OptionsFor(t, &bell));
  console.Beep();
  EXPECT_EQ(bell.rings, 1);
  // A bell written as text rings when the screen is shown.
  console.Screen().Write("\a");
  t.Type("k");
  EXPECT_EQ(console.ReadKey(), 'k');
  EXPECT_EQ(bell.rings, 2);
  t.Type("k");
  EXPECT_EQ(console.ReadKey(), 'k');
  EXPECT_EQ(bell.rings, 2);
}

TEST(TerminalConsole, PaintsBeforeAWaitAndThenOnlyWhatChanged) {
  FakeTerminal t;
  RecordingBell bell;
  TerminalConsole console(OptionsFor(t, &bell));
  TextScreen& s = console.Screen();
  s.SetTextColour(kYellow);
  s.SetBackground(kBlue);
  s.Clear();
  s.GotoXY(1, 3);
  s.Write("ZISŤOVANIE PARTNEROV"_kam);
  t.Type("1");
  EXPECT_EQ(console.ReadKey(), '1');
  const std::string first = t.TakeAllWritten();
  EXPECT_NE(first.find("ZISŤOVANIE PARTNEROV"), std::string::npos);
  EXPECT_NE(first.find("\x1b[93m"), std::string::npos) << "bright yellow text";
  EXPECT_NE(first.find("\x1b[44m"), std::string::npos) << "blue background";

  s.GotoXY(38, 22);
  s.Write("Q");
  t.Type("2");
  EXPECT_EQ(console.ReadKey(), '2');
  const std::string second = t.TakeAllWritten();
  EXPECT_NE(second.find("Q"), std::string::npos);
  EXPECT_EQ(second.find("PARTNEROV"), std::string::npos) << "unchanged cells are not written again";
  EXPECT_LT(second.size(), 64u);
}

TEST(TerminalConsole, TheEndOfInputEndsTheWait) {
  auto t = std::make_unique<FakeTerminal>();
  RecordingBell bell;
  TerminalConsole console(OptionsFor(*t, &bell));
  t->Type("a");
  EXPECT_EQ(console.ReadKey(), 'a');
  t->HangUp();
  EXPECT_THROW(console.ReadKey(), TerminalGone);
  EXPECT_THROW(console.Delay(10000), TerminalGone);
}

TEST(TerminalConsole, ForcedCellsPageThenTheTextScreenInFull) {
  FakeTerminal t;
  RecordingBell bell;
  TerminalOptions options = OptionsFor(t, &bell);
  options.graphics = GraphicsMode::kCells;
  TerminalConsole console(options);
  console.Screen().Write("MENU");
  t.Type("m");
  EXPECT_EQ(console.ReadKey(), 'm');
  t.TakeOutputThrough("MENU");

  Surface page;
  page.SetColour(kLightGreen);
  page.SetFont(SurfaceFont::kBitmap8x8, 2);
  page.Text(60, 380, "FYZICKÝ"_kam);
  page.Line(0, 180, 639, 180);
  t.Type("\x1bOP");  // F1 ends the page; its scan code waits
  EXPECT_EQ(console.ShowGraphicsUntilKey(page), key::kExtended);
  EXPECT_EQ(console.Graphics(), GraphicsMode::kCells);
  const std::string shown = t.TakeOutputThrough("FYZICKÝ");
  EXPECT_EQ(shown.find("\x1b[c"), std::string::npos)
      << "a forced presenter asks the terminal nothing";

  EXPECT_EQ(console.ReadKey(), 0x3B);
  // The text screen comes back whole, although nothing on it changed.
  t.TakeOutputThrough("MENU");
}

// One step of the terminal's side while the console probes it: once the
// output holds `wait_for` (at once when that is empty), `type` is typed, a
// moment after the step before, as a terminal's reply may come in pieces.
struct TerminalStep {
  std::string wait_for;
  std::string type;
};

void PlayTerminal(FakeTerminal& t, const std::vector<TerminalStep>& steps) {
  for (const TerminalStep& step : steps) {
    if (!step.wait_for.empty()) {
      ASSERT_TRUE(t.WaitForOutput(step.wait_for)) << step.wait_for;
    }
    if (!step.type.empty()) t.Type(step.type);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// What the first graphics page of a session meets: the options, the
// terminal's side, the key that ends the page, and how the page was shown.
struct ProbeScenario {
  const char* what;
  int probe_timeout_ms = 0;
  bool inside_tmux = false;
  std::optional<GraphicsMode> forced;
  std::vector<TerminalStep> terminal;
  std::uint8_t key = 0;
  GraphicsMode shown = GraphicsMode::kCells;
  std::string shown_by;  // what the presenter writes, once the key has ended the page
};

TEST(TerminalConsole, TheProbeDecidesHowThePageIsShown) {
  const std::string da1 = "\x1b[c";
  const std::string tmux_da1 = "\x1bPtmux;\x1b\x1b[c\x1b\\";
  const std::string cells_page = "\x1b[0;40m";
  const ProbeScenario scenarios[] = {
      {"a DA1 reply with sixel, in pieces",
       5000,
       false,
       {},
       {{da1, "\x1b[?63;1;4"}, {"", "c"}, {"", "s"}},
       's',
       GraphicsMode::kSixel,
       "\x1bP"},
      {"no answer at all, inside tmux",
       50,
       true,
       {},
       {{"\x1bPtmux;", ""}, {cells_page, "x"}},
       'x',
       GraphicsMode::kCells,
       cells_page},
      // Only a reply through the passthrough would show that it is on.
      {"sixel forced inside tmux, no passthrough",
       50,
       true,
       GraphicsMode::kSixel,
       {{tmux_da1, ""}, {cells_page, "x"}},
       'x',
       GraphicsMode::kCells,
       cells_page},
  };
  for (const ProbeScenario& scenario : scenarios) {
    SCOPED_TRACE(scenario.what);
    FakeTerminal t;
    RecordingBell bell;
    TerminalOptions options = OptionsFor(t, &bell);
    options.probe_timeout_ms = scenario.probe_timeout_ms;
    options.inside_tmux = scenario.inside_tmux;
    options.graphics = scenario.forced;
    TerminalConsole console(options);
    std::thread terminal([&] { PlayTerminal(t, scenario.terminal); });
    EXPECT_EQ(console.ShowGraphicsUntilKey(Surface()), scenario.key);
    terminal.join();
    EXPECT_EQ(console.Graphics(), scenario.shown);
    t.TakeOutputThrough(scenario.shown_by);
  }
}

TEST(TerminalConsole, ProbeFindsKittyAndKeepsTheKeysTypedMeanwhile) {
  FakeTerminal t;
  RecordingBell bell;
  TerminalOptions options = OptionsFor(t, &bell);
  options.probe_timeout_ms = 5000;  // the DA1 reply ends it long before
  TerminalConsole console(options);
  std::thread terminal([&] {
    PlayTerminal(t, {{"\x1b[c", "q\x1b_Gi=3"},
                     {"", "1;OK\x1b"},
                     {"", "\\\x1bO"},
                     {"", "P\x1b[?62;"},
                     {"", "22c"}});
  });
  Surface page;
  // The first key typed during the probe ends the page; F1 comes next.
  EXPECT_EQ(console.ShowGraphicsUntilKey(page), 'q');
  terminal.join();
  EXPECT_EQ(console.Graphics(), GraphicsMode::kKitty);
  EXPECT_EQ(console.ReadKey(), 0);
  EXPECT_EQ(console.ReadKey(), 0x3B);
  // The result is kept: the next page asks nothing.
  t.TakeOutputThrough("\x1b_Ga=d");
  t.Type("r");
  EXPECT_EQ(console.ShowGraphicsUntilKey(page), 'r');
  // A kitty image, deleted after the key.
  const std::string second = t.TakeOutputThrough("\x1b_Ga=d");
  EXPECT_EQ(second.find("\x1b[c"), std::string::npos);
  EXPECT_NE(second.find("\x1b_Gf=100"), std::string::npos);
}

// A window of cols x rows cells and xpixel x ypixel pixels.
void SetPixelSize(FakeTerminal& t, int cols, int rows, int xpixel, int ypixel) {
  struct winsize ws {};
  ws.ws_col = static_cast<unsigned short>(cols);
  ws.ws_row = static_cast<unsigned short>(rows);
  ws.ws_xpixel = static_cast<unsigned short>(xpixel);
  ws.ws_ypixel = static_cast<unsigned short>(ypixel);
  ASSERT_EQ(ioctl(t.Slave(), TIOCSWINSZ, &ws), 0);
}

TEST(TerminalConsole, InsideTmuxTheImageTravelsTheWayTheProbeDid) {
  FakeTerminal t(160, 50);
  SetPixelSize(t, 160, 50, 1600, 1000);
  RecordingBell bell;
  TerminalOptions options = OptionsFor(t, &bell);
  options.probe_timeout_ms = 5000;
  options.inside_tmux = true;
  TerminalConsole console(options);
  std::thread terminal([&] {
    // The outer terminal answers the wrapped probe: sixel images up to
    // 2000 x 2000 pixels.
    ASSERT_TRUE(t.WaitForOutput("\x1bPtmux;\x1b\x1b[c\x1b\\"));
    t.Type("\x1b[?2;0;2000;2000S\x1b[?63;1;4c");
    // The cursor to the centred image's first cell, then tmux's own DA1
    // as the sign that tmux has read the move.
    ASSERT_TRUE(t.WaitForOutput("\x1b[1;17H\x1b[c"));
    t.Type("\x1b[?1;2c");
    ASSERT_TRUE(t.WaitForOutput("\x1b\x1b\\\x1b\\"));  // the wrapped image's end
    t.Type("k");
  });
  const Surface page = chart_test::DrawPage(chart_test::FifthOfMarchChart());
  EXPECT_EQ(console.ShowGraphicsUntilKey(page), 'k');
  terminal.join();
  EXPECT_EQ(console.Graphics(), GraphicsMode::kSixel);
  const std::string out = t.TakeOutput();
  const std::size_t image = out.find("\x1bPtmux;\x1b\x1bP", out.find("\x1b[1;17H"));
  ASSERT_NE(image, std::string::npos) << "no wrapped sixel";
  EXPECT_NE(out.find("\"1;1;1280;960", image), std::string::npos) << "not enlarged twice";
  for (std::size_t at = out.find("\x1bPq"); at != std::string::npos;
       at = out.find("\x1bPq", at + 1)) {
    EXPECT_TRUE(at > 0 && out[at - 1] == '\x1b') << "an image not wrapped at " << at;
  }
}

// The terminal states the largest sixel image for the window it has when
// asked (as xterm does: its window's size): a window resized since the last
// answer is asked again, so that each chart is drawn for the window it is
// shown in. Resized between two charts, or while the chart shows.
TEST(TerminalConsole, EachChartIsDrawnForTheWindowItIsShownIn) {
  const auto answer = [](FakeTerminal& t, int xpixel, int ypixel) {
    ASSERT_TRUE(t.WaitForOutput("\x1b[c"));
    t.Type("\x1b[?2;0;" + std::to_string(xpixel) + ";" + std::to_string(ypixel) + "S\x1b[?65;1;4c");
  };
  const pthread_t console_thread = pthread_self();
  for (const bool while_shown : {false, true}) {
    SCOPED_TRACE(while_shown ? "resized while the chart shows" : "resized between two charts");
    // 80 x 25 cells of 6 x 13 pixels, xterm's default font.
    FakeTerminal t(80, 25);
    SetPixelSize(t, 80, 25, 480, 325);
    RecordingBell bell;
    TerminalOptions options = OptionsFor(t, &bell);
    options.probe_timeout_ms = 5000;  // the DA1 reply ends it long before
    TerminalConsole console(options);
    const Surface page = chart_test::DrawPage(chart_test::FifthOfMarchChart());
    std::string first, second;
    std::thread terminal([&] {
      answer(t, 480, 325);
      ASSERT_TRUE(t.WaitForOutput("\x1b\\", "\x1bP"));  // the sixel's end
      first = t.TakeOutput();
      SetPixelSize(t, 200, 60, 1200, 780);
      if (while_shown) {
        // As the terminal tells the program of its new size.
        pthread_kill(console_thread, SIGWINCH);
      } else {
        t.Type("k");  // the next chart follows at once
      }
      answer(t, 1200, 780);
      ASSERT_TRUE(t.WaitForOutput("\x1b\\", "\x1bP"));
      second = t.TakeOutput();
      t.Type("m");
    });
    if (while_shown) {
      EXPECT_EQ(console.ShowGraphicsUntilKey(page), 'm');
    } else {
      EXPECT_EQ(console.ShowGraphicsUntilKey(page), 'k');
      EXPECT_EQ(console.ShowGraphicsUntilKey(page), 'm');
    }
    terminal.join();
    // In the small window: shrunk to fit its 24 free rows of 13 pixels.
    EXPECT_NE(first.find("\"1;1;416;312"), std::string::npos) << "not drawn for 80 x 25";
    // In the large one at the page's own size: 1280 x 960 would not fit.
    EXPECT_NE(second.find("\"1;1;640;480"), std::string::npos) << "not drawn for 200 x 60";
  }
}

// Inside tmux an image goes where tmux's cursor is, in the active pane: it
// is written only while the program's pane has the focus. The focus lost
// before tmux's answer to the DA1 after the cursor move: nothing written;
// the focus back: the page shown again; the focus reports asked for while
// the page shows and turned off after it.
TEST(TerminalConsole, InsideTmuxTheImageWaitsForTheFocus) {
  FakeTerminal t(160, 50);
  SetPixelSize(t, 160, 50, 1600, 1000);
  RecordingBell bell;
  TerminalOptions options = OptionsFor(t, &bell);
  options.probe_timeout_ms = 5000;
  options.inside_tmux = true;
  TerminalConsole console(options);
  std::string before_focus;
  std::thread terminal([&] {
    ASSERT_TRUE(t.WaitForOutput("\x1bPtmux;\x1b\x1b[c\x1b\\"));
    t.Type("\x1b[?2;0;2000;2000S\x1b[?63;1;4c");
    ASSERT_TRUE(t.WaitForOutput("\x1b[1;17H\x1b[c"));
    // The pane lost the focus (a split) before tmux answered.
    t.Type("\x1b[O\x1b[?1;2c");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    before_focus = t.TakeAllWritten();
    t.Type("\x1b[I");
    ASSERT_TRUE(t.WaitForOutput("\x1b[1;17H\x1b[c"));
    t.Type("\x1b[?1;2c");
    ASSERT_TRUE(t.WaitForOutput("\x1b\x1b\\\x1b\\"));  // the wrapped image's end
    t.Type("k");
  });
  const Surface page = chart_test::DrawPage(chart_test::FifthOfMarchChart());
  EXPECT_EQ(console.ShowGraphicsUntilKey(page), 'k');
  terminal.join();
  EXPECT_NE(before_focus.find("\x1b[?1004h"), std::string::npos) << "focus reports not asked for";
  EXPECT_EQ(before_focus.find("\x1bPtmux;\x1b\x1bP"), std::string::npos)
      << "an image written while the pane had no focus";
  const std::string after = t.TakeAllWritten();
  const std::size_t image = after.find("\x1bPtmux;\x1b\x1bP");
  ASSERT_NE(image, std::string::npos) << "the page not shown again with the focus";
  EXPECT_NE(after.find("\x1b[?1004l", image), std::string::npos) << "focus reports left on";
}

TEST(TerminalConsole, RestoreGivesTheModesBack) {
  FakeTerminal t;
  struct termios before {};
  ASSERT_EQ(tcgetattr(t.Slave(), &before), 0);
  RecordingBell bell;
  {
    TerminalConsole console(OptionsFor(t, &bell));
    struct termios during {};
    ASSERT_EQ(tcgetattr(t.Slave(), &during), 0);
    EXPECT_EQ(during.c_lflag & (ECHO | ICANON), 0u);
    EXPECT_NE(during.c_lflag & ISIG, 0u) << "Ctrl+C stays an interrupt";
    console.Screen().Write("x");
    t.Type("k");
    console.ReadKey();
    t.TakeOutputThrough("x");
    // The program's last screen, as quitting leaves it: cleared, white on
    // black; never painted before the end.
    console.Screen().SetTextColour(kWhite);
    console.Screen().SetBackground(kBlack);
    console.Screen().Clear();
    console.Restore(true);
    console.Restore(true);  // only the first acts
  }
  struct termios after {};
  ASSERT_EQ(tcgetattr(t.Slave(), &after), 0);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  EXPECT_EQ(after.c_oflag, before.c_oflag);
  // The cursor shape is reset at the end.
  const std::string out = t.TakeOutputThrough("\x1b[0 q");
  const std::size_t left = out.rfind("\x1b[?1049l");
  ASSERT_NE(left, std::string::npos) << "the alternate screen left";
  // Bright white (15) on black (0), in the colours of nothing else.
  EXPECT_LT(out.find("\x1b[97m"), left) << "the white on black screen painted before leaving";
  EXPECT_LT(out.find("\x1b[40m"), left) << "the white on black screen painted before leaving";
  EXPECT_EQ(out.find("\x1b[2J", left), std::string::npos) << "the normal screen cleared";
  EXPECT_EQ(out.find("\x1b[H", left), std::string::npos) << "the normal screen written over";
}

TEST(TerminalConsole, RestoreWithoutTheLastScreenPaintsNothing) {
  FakeTerminal t;
  RecordingBell bell;
  {
    TerminalConsole console(OptionsFor(t, &bell));
    console.Screen().Write("x");
    t.Type("k");
    console.ReadKey();
    t.TakeOutputThrough("x");
    console.Screen().Write("never shown");
    console.Restore(false);
  }
  const std::string out = t.TakeOutputThrough("\x1b[0 q");
  EXPECT_EQ(out.find("never"), std::string::npos);
  EXPECT_NE(out.find("\x1b[?1049l"), std::string::npos);
}

// The program's screen is cleared just before the alternate screen is left
// (a terminal may carry its rows over to the normal screen); without an
// alternate screen the program's screen is the normal one, and it stays.
TEST(TerminalConsole, TheAlternateScreenIsClearedJustBeforeItIsLeft) {
  const struct {
    const char* term;
    const char* clear;  // the type's clear
    bool alternate;
  } cases[] = {
      {"xterm-256color", "\x1b[H\x1b[2J", true},
      {"linux", "\x1b[H\x1b[J", false},
  };
  for (const auto& c : cases) {
    FakeTerminal t;
    RecordingBell bell;
    TerminalOptions options = OptionsFor(t, &bell);
    options.term = c.term;
    {
      TerminalConsole console(options);
      console.Screen().Write("x");
      t.Type("k");
      console.ReadKey();
      t.TakeOutputThrough("x");
      console.Screen().Write("LAST");
      console.Restore(true);
    }
    const std::string out = t.TakeAllWritten();
    const std::size_t painted = out.rfind("LAST");
    ASSERT_NE(painted, std::string::npos) << c.term << ": the last screen shown";
    const std::size_t cleared = out.find(c.clear, painted);
    if (c.alternate) {
      const std::size_t left = out.rfind("\x1b[?1049l");
      ASSERT_NE(left, std::string::npos) << c.term;
      EXPECT_LT(cleared, left) << c.term << ": not cleared before leaving";
      EXPECT_EQ(out.find("\x1b[2J", left), std::string::npos) << c.term << ": cleared after";
    } else {
      EXPECT_EQ(cleared, std::string::npos) << c.term << ": the last screen cleared";
    }
  }
}

// The output with its colour changes (CSI ... m) left out.
std::string WithoutColours(std::string out) {
  for (std::size_t at; (at = out.find("\x1b[")) != std::string::npos;) {
    const std::size_t end = out.find_first_not_of("0123456789;", at + 2);
    if (end == std::string::npos || out[end] != 'm') {
      out.replace(at, 1, "\x01");  // kept, out of the search's way
      continue;
    }
    out.erase(at, end + 1 - at);
  }
  for (char& c : out)
    if (c == '\x01') c = '\x1b';
  return out;
}

TEST(TerminalConsole, ThePageIsCentredInALargerTerminal) {
  // 100 x 30: 10 columns on either side, 2 rows above and 3 below.
  FakeTerminal t(100, 30);
  RecordingBell bell;
  TerminalConsole console(OptionsFor(t, &bell));
  TextScreen& s = console.Screen();
  s.SetBackground(kBlue);
  s.Clear();
  s.Write("TOP");
  s.GotoXY(77, 25);
  s.Write("END");
  s.GotoXY(5, 7);
  t.Type("k");
  EXPECT_EQ(console.ReadKey(), 'k');
  // The page was painted, cursor and all, before the key was read.
  const std::string raw = t.TakeAllWritten();
  const std::string out = WithoutColours(raw);
  EXPECT_NE(out.find("\x1b[3;11HTOP"), std::string::npos) << "row 1 column 1 at 3;11";
  const std::size_t end = out.find("\x1b[27;87HEND");
  ASSERT_NE(end, std::string::npos) << "row 25 column 77 at 27;87";
  EXPECT_NE(out.find("\x1b[9;15H", end), std::string::npos)
      << "the cursor waits at row 7 column 5 of the page, at 9;15";
  // Around the page the terminal's own colours: nothing but the default
  // colours is set before the screen is cleared.
  const std::string before_page = raw.substr(0, raw.find("\x1b[3;11H"));
  EXPECT_NE(before_page.find("\x1b[2J"), std::string::npos) << "cleared first";
  EXPECT_EQ(before_page.find("\x1b[40m"), std::string::npos) << "black set";
  EXPECT_EQ(before_page.find("\x1b[37m"), std::string::npos) << "white set";
}

TEST(TerminalConsole, TheLinuxConsoleBellIsTunedAndItsPagesAreCells) {
  FakeTerminal t;
  RecordingBell bell;
  TerminalOptions options = OptionsFor(t, &bell);
  options.term = "linux";
  {
    TerminalConsole console(options);
    // 1000 Hz for 10 ms, the PC's click, from the start.
    t.TakeOutputThrough("\x1b[10;1000]\x1b[11;10]");
    t.Type("z");
    EXPECT_EQ(console.ShowGraphicsUntilKey(Surface()), 'z');
    EXPECT_EQ(console.Graphics(), GraphicsMode::kCells);
  }
  // The console's own bell again at the end; it was never asked about
  // graphics (it would print the kitty query as text).
  const std::string rest = t.TakeOutputThrough("\x1b[10]\x1b[11]");
  EXPECT_EQ(rest.find("\x1b_G"), std::string::npos);
  EXPECT_EQ(rest.find("\x1b[c"), std::string::npos);
}

TEST(TerminalConsole, AnUnusableTerminalIsRefusedBeforeAnythingIsSent) {
  for (const char* term : {"no-such-terminal-type", "dumb"}) {
    FakeTerminal t;
    RecordingBell bell;
    TerminalOptions options = OptionsFor(t, &bell);
    options.term = term;
    EXPECT_THROW(TerminalConsole console(options), TerminalStartError) << term;
    // A byte that arrives after whatever the console might have written.
    ASSERT_EQ(write(t.Slave(), "!", 1), 1);
    EXPECT_EQ(t.TakeOutputThrough("!"), "!") << term;
  }
}

}  // namespace
}  // namespace vlnoskop
