#include "terminal/bell.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace vlnoskop {
namespace {

TEST(TerminalBell, RingsWithOneBelEach) {
  int fds[2];
  ASSERT_EQ(pipe2(fds, O_NONBLOCK), 0);
  TerminalBell bell(fds[1]);
  bell.Ring();
  bell.Ring();
  char buf[8];
  ASSERT_EQ(read(fds[0], buf, sizeof buf), 2);
  EXPECT_EQ(std::string(buf, 2), "\a\a");
  close(fds[0]);
  close(fds[1]);
}

// A beep that cannot go is lost: it neither waits nor is kept for later,
// and the next one rings as usual.
TEST(TerminalBell, ABeepThatCannotGoIsLost) {
  int fds[2];
  ASSERT_EQ(pipe2(fds, O_NONBLOCK), 0);
  const std::string fill(1 << 16, 'x');
  std::size_t filled = 0;
  for (ssize_t n; (n = write(fds[1], fill.data(), fill.size())) > 0;)
    filled += static_cast<std::size_t>(n);
  TerminalBell bell(fds[1]);
  bell.Ring();  // the pipe is full: a blocking bell would hang here
  std::string drained;
  char buf[4096];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
    drained.append(buf, static_cast<std::size_t>(n));
  EXPECT_EQ(drained.size(), filled);
  EXPECT_EQ(drained.find('\a'), std::string::npos) << "the lost beep came later";
  bell.Ring();
  ASSERT_EQ(read(fds[0], buf, sizeof buf), 1);
  EXPECT_EQ(buf[0], '\a');
  close(fds[0]);
  close(fds[1]);
}

// The terminal gone (its other side closed): writing to it fails, and the
// beep is lost without ending the program (no signal, no exception).
TEST(TerminalBell, ATerminalThatIsGoneOnlyLosesTheBeep) {
  int master = -1;
  int slave = -1;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  close(master);
  ASSERT_EQ(write(slave, "\a", 1), -1) << "the terminal is still there";
  EXPECT_EQ(errno, EIO);
  TerminalBell bell(slave);
  EXPECT_NO_THROW(bell.Ring());
  close(slave);
}

TEST(IsLinuxConsole, TerminalTypes) {
  EXPECT_TRUE(IsLinuxConsole("linux"));
  EXPECT_TRUE(IsLinuxConsole("linux-16color"));
  EXPECT_FALSE(IsLinuxConsole("xterm-256color"));
  EXPECT_FALSE(IsLinuxConsole("linuxish"));
  EXPECT_FALSE(IsLinuxConsole(""));
}

}  // namespace
}  // namespace vlnoskop
