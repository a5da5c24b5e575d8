#include "terminal/bell.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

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
  // When the byte cannot go (a full non-blocking pipe, a closed one), the
  // beep is lost and nothing else happens.
  std::string fill(1 << 16, 'x');
  while (write(fds[1], fill.data(), fill.size()) > 0) {
  }
  bell.Ring();
  close(fds[1]);
  bell.Ring();
  close(fds[0]);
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
