/*
 * Answers what the terminfo database says about a terminal, in two ways. The lookup loads a named
 * type for a moment, notes whether it can move the cursor and clear, and gives its result to the
 * function that words a refusal. The capability reader loads nothing itself: it asks about
 * whichever terminal curses has current.
 */
#include "terminal/terminfo.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>

#include "platform/texts.h"

#define NCURSES_NOMACROS
#include <curses.h>
#include <term.h>

namespace vlnoskop {

namespace {

bool HasString(const char* name) {
  // tigetstr has two failure values: null for a string the terminal lacks, and -1 cast to a
  // pointer for a name that is not a string capability.
  const char* s = tigetstr(name);
  return s != nullptr && s != reinterpret_cast<const char*>(-1) && *s != '\0';
}

}  // namespace

TerminalType LookUpTerminalType(const char* term) {
  // setupterm wants a descriptor only to ask for the window size.
  const int fd = open("/dev/null", O_WRONLY | O_CLOEXEC);
  int err = 0;
  TERMINAL* saved = cur_term;
  TerminalType type;
  // With the error pointer given, setupterm returns a failure; with a null one it would print a
  // message and exit the program.
  type.known = setupterm(term, fd >= 0 ? fd : 1, &err) == OK;
  if (type.known) {
    type.moves_cursor = HasString("cup");
    type.clears = HasString("clear");
    del_curterm(cur_term);
  }
  // setupterm replaced cur_term, so the caller's terminal is put back, after the temporary one is
  // freed.
  set_curterm(saved);
  if (fd >= 0) close(fd);
  return type;
}

std::string UnusableTerminalReason(std::string_view term, const TerminalType& type) {
  const std::string quoted = "'" + std::string(term) + "'";
  if (!type.known) return Filled(TrMessage("unknown terminal type {1}"), {quoted});
  // Without either the screen could only be written line after line: all
  // that would show of a page is its last row.
  if (!type.moves_cursor)
    return Filled(TrMessage("the terminal type {1} cannot move the cursor to a given cell (cup); a "
                            "full-screen terminal is needed"),
                  {quoted});
  if (!type.clears)
    return Filled(TrMessage("the terminal type {1} cannot clear the screen (clear); a full-screen "
                            "terminal is needed"),
                  {quoted});
  return {};
}

std::string Capability(const char* name) {
  const char* s = tigetstr(name);
  if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return {};
  std::string out;
  for (const char* p = s; *p != '\0'; ++p) {
    // A closed mark is skipped whole, so "a$<5>b" gives "ab"; a "$<" without ">" is copied as it
    // stands.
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

}  // namespace vlnoskop
