// The real program on a pseudo terminal that plays a slow terminal: it
// answers the graphics probe only after the program has stopped waiting for
// the answer (over a slow link), whole or in pieces, in the forms terminals
// give. The answer is never taken for keys: the chart stays up, the program
// waits for the user's key, and the dialogue goes on from there. Each answer
// is a test of its own, so that they run side by side; a wait for a screen
// ends as soon as the program waits for a key without it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>

#include <chrono>
#include <fstream>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "hardening/hardening_support.h"

namespace vlnoskop::hardening {
namespace {

using Clock = std::chrono::steady_clock;

// The program on a pseudo terminal, and everything it wrote so far.
class SlowTerminal {
 public:
  explicit SlowTerminal(const fs::path& folder) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) {
      ADD_FAILURE() << "no pseudo terminal";
      return;
    }
    pid_ = fork();
    if (pid_ == 0) {
      close(master_);
      if (login_tty(slave_) != 0) _exit(126);
      if (chdir(folder.c_str()) != 0) _exit(126);
      setenv("TERM", "xterm-256color", 1);
      unsetenv("VLNOSKOP_GRAPHICS");
      unsetenv("TMUX");
      execl(VLNOSKOP_BINARY, VLNOSKOP_BINARY, static_cast<char*>(nullptr));
      _exit(127);
    }
    // Kept open to see whether the program has read everything typed.
  }

  ~SlowTerminal() {
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
    if (slave_ >= 0) close(slave_);
  }

  // Reads what the program writes for ms (or waits that long); 0: what it
  // has written so far.
  void ReadFor(int ms) {
    const auto until = Clock::now() + std::chrono::milliseconds(ms);
    char buffer[4096];
    for (;;) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
      if (left <= 0) {
        // What is there already.
        pollfd p{master_, POLLIN, 0};
        if (poll(&p, 1, 0) <= 0) return;
        const ssize_t n = read(master_, buffer, sizeof buffer);
        if (n <= 0) return;
        output_.append(buffer, static_cast<std::size_t>(n));
        continue;
      }
      pollfd p{master_, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
      const ssize_t n = read(master_, buffer, sizeof buffer);
      if (n <= 0) {
        // The program has closed the terminal (it is ending): the rest of
        // the time passes all the same.
        std::this_thread::sleep_until(until);
        return;
      }
      output_.append(buffer, static_cast<std::size_t>(n));
    }
  }

  // Reads until the output since `from` holds text. A screen without it
  // fails as soon as it is final: when the program has ended, or has read
  // everything typed and waits for a key with no time limit (and so writes
  // nothing more until a key comes); at most 20 s in any case.
  bool ReadUntil(std::string_view text, std::size_t from = 0) {
    const auto until = Clock::now() + std::chrono::seconds(20);
    for (;;) {
      if (output_.find(text, from) != std::string::npos) return true;
      if (Clock::now() >= until || Exited() || WaitsForKey()) {
        ReadFor(0);
        return output_.find(text, from) != std::string::npos;
      }
      ReadFor(20);
    }
  }

  // Reads until the program waits for a key with everything typed read (at
  // most 20 s); false if it ended or never came to wait.
  bool ReadUntilWaiting() {
    const auto until = Clock::now() + std::chrono::seconds(20);
    while (Clock::now() < until && !Exited()) {
      if (WaitsForKey()) {
        ReadFor(0);
        return true;
      }
      ReadFor(20);
    }
    return false;
  }

  void Type(std::string_view bytes) {
    for (const char c : bytes) {
      ASSERT_EQ(write(master_, &c, 1), 1);
      ReadFor(5);
    }
  }
  // The terminal's own answer, as it sends it.
  void Answer(std::string_view bytes) {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  bool Exited() {
    if (exited_) return true;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      exited_ = true;
      if (WIFEXITED(status)) status_ = WEXITSTATUS(status);
    }
    return exited_;
  }
  int Status() const { return status_; }

  // The program has read every byte typed and sits in poll without a time
  // limit: the screen is final until the next key. Linux tells which system
  // call a process waits in; elsewhere this is never known, and a wait for
  // a screen runs to its end.
  bool WaitsForKey() const {
#ifdef SYS_poll
    int unread = 0;
    if (ioctl(slave_, FIONREAD, &unread) != 0 || unread > 0) return false;
    std::ifstream call("/proc/" + std::to_string(pid_) + "/syscall");
    std::string number, fds, count, timeout;
    if (!(call >> number >> fds >> count >> timeout)) return false;
    return number == std::to_string(SYS_poll) &&
           (timeout == "0xffffffff" || timeout == "0xffffffffffffffff");
#else
    return false;
#endif
  }
  const std::string& Output() const {
    return output_;
  }

 private:
  int master_ = -1;
  int slave_ = -1;
  pid_t pid_ = -1;
  bool exited_ = false;
  int status_ = -1;
  std::string output_;
};

// A piece of the answer, sent this long after the probe was written.
struct Piece {
  int after_ms;
  std::string bytes;
};

// One way the answer comes: its name as the test's, and its pieces.
struct LateAnswer {
  std::string name;
  std::vector<Piece> pieces;
};

// Named by its name in the test's name and in failures.
void PrintTo(const LateAnswer& answer, std::ostream* out) {
  *out << answer.name;
}

std::vector<LateAnswer> LateAnswers() {
  const std::string xterm = "\x1b[?2;0;1000;1000S\x1b[?65;1;9c";
  const std::string kitty = "\x1b_Gi=31;OK\x1b\\\x1b[?62;4;22c";
  return {
      {"WholeAt300ms", {{300, xterm}}},
      {"WholeAt600ms", {{600, kitty}}},
      {"WholeAt1500ms", {{1500, xterm}}},
      {"TmuxsAt400ms", {{400, "\x1b[?1;2;4c"}}},
      {"SizeReportsAt400ms", {{400, "\x1b[6;20;10t\x1b[4;600;800t\x1b[?65;1;9c"}}},
      {"SplitAt150And450ms", {{150, xterm.substr(0, 13)}, {450, xterm.substr(13)}}},
      {"SplitInTheKittyAnswer", {{150, kitty.substr(0, 9)}, {450, kitty.substr(9)}}},
      {"ItsEscAloneFirst", {{150, "\x1b"}, {450, xterm.substr(1)}}},
      {"InThreePieces", {{100, "\x1b[?6"}, {700, "5;1"}, {1500, ";9c"}}},
  };
}

class LateProbeReplyTest : public HardeningTest,
                           public ::testing::WithParamInterface<LateAnswer> {};

TEST_P(LateProbeReplyTest, TheChartStaysUpAndTheProgramWaitsForItsKey) {
  SlowTerminal terminal(dir_);
  ASSERT_TRUE(terminal.ReadUntil("???")) << "no menu";
  // Item A: no information pages, born 5.3.1990, from that day, a month,
  // all at once, no results file: the chart question.
  terminal.Type("an");
  ASSERT_TRUE(terminal.ReadUntil("narodenia")) << KamToUtf8(terminal.Output());
  terminal.Type("5.3.1990\r5.3.1990\r\ran");
  ASSERT_TRUE(terminal.ReadUntil("grafick")) << KamToUtf8(terminal.Output());
  ASSERT_TRUE(terminal.ReadUntilWaiting());
  const std::size_t before_chart = terminal.Output().size();
  terminal.Type("a");
  ASSERT_TRUE(terminal.ReadUntil("\x1b[c", before_chart)) << "the terminal was not asked";
  const auto asked = Clock::now();
  for (const Piece& piece : GetParam().pieces) {
    std::this_thread::sleep_until(asked + std::chrono::milliseconds(piece.after_ms));
    terminal.Answer(piece.bytes);
  }
  // The chart is drawn in cells once the probe's time is up ...
  ASSERT_TRUE(terminal.ReadUntil("\xe2\xa0", before_chart)) << "no chart drawn";
  // ... and stays: the answer, read whole, closes nothing and answers
  // nothing.
  const std::size_t after_answer = terminal.Output().size();
  EXPECT_TRUE(terminal.ReadUntilWaiting())
      << "the program ended by itself, status " << terminal.Status();
  EXPECT_EQ(terminal.Output().find("grafick", after_answer), std::string::npos)
      << "the chart was closed without a key";
  // The user's key closes it: the chart question again, then no, the menu,
  // and KONIEC.
  const std::size_t before_key = terminal.Output().size();
  terminal.Type("x");
  ASSERT_TRUE(terminal.ReadUntil("grafick", before_key)) << "the chart question did not come back";
  ASSERT_TRUE(terminal.ReadUntilWaiting());
  const std::size_t before_no = terminal.Output().size();
  terminal.Type("n");
  ASSERT_TRUE(terminal.ReadUntil("V L N O S K O P", before_no)) << "the menu did not come back";
  ASSERT_TRUE(terminal.ReadUntilWaiting());
  terminal.Type("c");
  for (int i = 0; i < 200 && !terminal.Exited(); ++i) terminal.ReadFor(50);
  EXPECT_TRUE(terminal.Exited());
  EXPECT_EQ(terminal.Status(), 1);
}

INSTANTIATE_TEST_SUITE_P(Answers, LateProbeReplyTest, ::testing::ValuesIn(LateAnswers()),
                         [](const ::testing::TestParamInfo<LateAnswer>& answer) {
                           return answer.param.name;
                         });

}  // namespace
}  // namespace vlnoskop::hardening
