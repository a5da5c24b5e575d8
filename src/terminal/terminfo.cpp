#include "terminal/terminfo.h"

#include <fcntl.h>
#include <unistd.h>

#define NCURSES_NOMACROS
#include <curses.h>
#include <term.h>

namespace vlnoskop {

bool IsKnownTerminalType(const char* term) {
  // setupterm wants a descriptor only to ask for the window size.
  const int fd = open("/dev/null", O_WRONLY | O_CLOEXEC);
  int err = 0;
  TERMINAL* saved = cur_term;
  const bool known = setupterm(term, fd >= 0 ? fd : 1, &err) == OK;
  if (known) del_curterm(cur_term);
  set_curterm(saved);
  if (fd >= 0) close(fd);
  return known;
}

}  // namespace vlnoskop
