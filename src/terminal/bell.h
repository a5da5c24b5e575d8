// The beep of an accepted key, as a terminal can give it: the terminal bell.
// Behind an interface so that tests can count the rings.
#pragma once

#include <string_view>

namespace vlnoskop {

class Bell {
 public:
  virtual ~Bell() = default;
  // One short beep; never waits for the sound to end.
  virtual void Ring() = 0;
};

// The bell of the terminal on a file descriptor (BEL written to it).
class TerminalBell : public Bell {
 public:
  explicit TerminalBell(int out_fd) : out_fd_(out_fd) {}
  void Ring() override;

 private:
  int out_fd_;
};

// No beep at all: the user asked for quiet (--quiet, VLNOSKOP_BELL=off).
class SilentBell : public Bell {
 public:
  void Ring() override {}
};

// The Linux console can tune its bell: 1000 Hz for 10 ms is the PC's click.
// Sent at start on that console only, and its defaults restored at the end.
inline constexpr std::string_view kLinuxBellSetup = "\x1b[10;1000]\x1b[11;10]";
inline constexpr std::string_view kLinuxBellDefaults = "\x1b[10]\x1b[11]";

// Is the terminal type the Linux console ("linux", "linux-16color", ...)?
bool IsLinuxConsole(std::string_view term);

}  // namespace vlnoskop
