// The real program on a pseudo terminal, with a results file that fills up
// after its name was taken (101: the file-size limit reached by a group).
// The program must restore the terminal, print "Runtime error N at P." and
// end with exit status N, every completed group left in the file. (A name
// that cannot be created, a full disk at once included, is asked again
// instead; the end-to-end scripts show that.)
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <utmp.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "hardening/hardening_support.h"

namespace vlnoskop::hardening {
namespace {

struct ProgramEnd {
  bool exited = false;  // false: it was still running at the deadline and was killed
  int status = -1;      // the exit status, when it exited
  int signal = 0;       // the signal that ended it, if any
  std::string output;   // everything it wrote to the terminal
  termios modes_before{};
  termios modes_after{};
};

// Reads what the program writes until it has been quiet for quiet_ms or the
// deadline passes; returns false when the terminal has closed.
bool Drain(int master, std::string& output, int quiet_ms,
           std::chrono::steady_clock::time_point deadline) {
  char buffer[4096];
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          deadline - std::chrono::steady_clock::now())
                          .count();
    if (left <= 0) return true;
    pollfd p{master, POLLIN, 0};
    const int ready = poll(&p, 1, static_cast<int>(std::min<long long>(left, quiet_ms)));
    if (ready == 0) return true;
    if (ready < 0) continue;
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) return false;  // EIO: the last holder of the terminal is gone
    output.append(buffer, static_cast<std::size_t>(n));
  }
}

// Starts the program on a fresh 80 x 25 pseudo terminal in the folder, with
// files limited to file_size_limit bytes, waits until it has drawn its
// menu, types the keys and waits for its end.
ProgramEnd RunProgramOnTerminal(const std::string& keys, const fs::path& folder,
                                rlim_t file_size_limit) {
  ProgramEnd end;
  int master = -1;
  int slave = -1;
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) {
    ADD_FAILURE() << "no pseudo terminal";
    return end;
  }
  tcgetattr(slave, &end.modes_before);
  const pid_t pid = fork();
  if (pid == 0) {
    close(master);
    if (login_tty(slave) != 0) _exit(126);
    if (chdir(folder.c_str()) != 0) _exit(126);
    rlimit limit{};
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
    limit.rlim_cur = file_size_limit;
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
    setenv("TERM", "xterm-256color", 1);
    setenv("VLNOSKOP_GRAPHICS", "cells", 1);
    unsetenv("TMUX");
    execl(VLNOSKOP_BINARY, VLNOSKOP_BINARY, static_cast<char*>(nullptr));
    _exit(127);
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // The menu is drawn once the program has written and then waits quietly.
  bool open = true;
  while (open && end.output.find("???") == std::string::npos &&
         std::chrono::steady_clock::now() < deadline) {
    open = Drain(master, end.output, 200, deadline);
  }
  for (char key : keys) {
    if (write(master, &key, 1) != 1) break;
    // A key at a time, as typed: the program takes each before the next.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    Drain(master, end.output, 1, deadline);
  }
  int wait_status = 0;
  for (;;) {
    if (waitpid(pid, &wait_status, WNOHANG) == pid) {
      end.exited = true;
      break;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &wait_status, 0);
      break;
    }
    Drain(master, end.output, 20, deadline);
  }
  Drain(master, end.output, 50, deadline);
  tcgetattr(slave, &end.modes_after);
  if (end.exited && WIFEXITED(wait_status)) end.status = WEXITSTATUS(wait_status);
  if (end.exited && WIFSIGNALED(wait_status)) end.signal = WTERMSIG(wait_status);
  close(slave);
  close(master);
  return end;
}

class RealBinaryFaultTest : public HardeningTest {};

TEST_F(RealBinaryFaultTest, AFullFileEndsTheProgramWithItsErrorNumber) {
  struct Case {
    std::string section;  // the keys up to the file name
    std::string name;
    std::string after_name;  // the keys that lead to the failing operation
    rlim_t limit;            // bytes a file may hold
    std::string kept;        // the file after the failure
    int code;
    std::string place;
  };
  const std::string biorhythm = "an1.3.1995\r1.3.1995\r5.4.1995\raa";
  const std::string partner = "bna";
  // The worked example's pages fit, its three closing empty lines do not.
  const std::string example =
      ReadBytes(std::string(VLNOSKOP_TEST_DATA) + "/biorhythm/example_1995.txt");
  const std::string pages = example.substr(0, example.size() - 6);
  const std::vector<Case> cases = {
      {biorhythm, "v.txt", "nn", pages.size(), pages, 101, "ResultsFile.Close"},
      // Room for the name's first byte only: the couple's group does not fit.
      {partner, "p.txt", "a9.5.1985\r9.5.1985\r ", 1, "", 101, "ResultsFile.Close"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.section == partner ? "item B, " : "item A, ") + c.name);
    for (const auto& entry : fs::directory_iterator(dir_)) fs::remove_all(entry.path());
    const ProgramEnd end =
        RunProgramOnTerminal(c.section + c.name + "\r" + c.after_name, dir_, c.limit);
    ASSERT_TRUE(end.exited) << "still running after 30 s; it wrote:\n" << end.output;
    EXPECT_EQ(end.signal, 0);
    EXPECT_EQ(end.status, c.code);
    const std::string report = "Runtime error " + std::to_string(c.code) + " at " + c.place + ".";
    const std::size_t at = end.output.rfind(report);
    ASSERT_NE(at, std::string::npos) << "no report; the program wrote:\n" << end.output;
    // The report stands after the program has given the terminal back: no
    // screen handling follows it, and the line modes are as they were.
    EXPECT_EQ(end.output.find('\x1b', at), std::string::npos)
        << "terminal output after the report: " << end.output.substr(at);
    const std::size_t hidden = end.output.rfind("\x1b[?25l");
    const std::size_t shown = end.output.rfind("\x1b[?25h");
    EXPECT_TRUE(hidden == std::string::npos || (shown != std::string::npos && shown > hidden))
        << "the cursor is left hidden";
    EXPECT_EQ(end.modes_after.c_lflag, end.modes_before.c_lflag)
        << "echo or line modes not restored";
    EXPECT_EQ(end.modes_after.c_iflag, end.modes_before.c_iflag);
    EXPECT_EQ(end.modes_after.c_oflag, end.modes_before.c_oflag);
    EXPECT_EQ(ListOf(dir_), (FolderFiles{{c.name, c.kept}})) << "not the completed groups";
  }
}

}  // namespace
}  // namespace vlnoskop::hardening
