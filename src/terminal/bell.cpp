#include "terminal/bell.h"

#include <unistd.h>

namespace vlnoskop {

void TerminalBell::Ring() {
  // A lost beep is no failure: nothing to do when the write does not go.
  const char bel = '\a';
  [[maybe_unused]] const ssize_t n = write(out_fd_, &bel, 1);
}

bool IsLinuxConsole(std::string_view term) {
  return term == "linux" || term.starts_with("linux-");
}

}  // namespace vlnoskop
