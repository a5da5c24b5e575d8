// The terminal taken over for curses, and given back as it was: its modes,
// the alternate screen, the keypad, colours, cursor visibility and shape, the
// Linux console's bell; on a normal end (Restore, the destructor) and, with
// signal handling on, on every signal that ends the program and around a
// stop (Ctrl+Z).
#pragma once

#include <termios.h>

#include <cstdio>
#include <string>
#include <string_view>

#define NCURSES_NOMACROS
#include <curses.h>

namespace vlnoskop {

class CursesSession {
 public:
  // Takes over the terminal on in_fd and out_fd (nothing visible yet). An
  // empty term is $TERM. Throws TerminalStartError for a terminal the
  // program cannot use (unknown, or unable to address the cursor or clear
  // the screen), before anything was sent to it.
  CursesSession(int in_fd, int out_fd, std::string term, bool handle_signals);
  ~CursesSession();
  CursesSession(const CursesSession&) = delete;
  CursesSession& operator=(const CursesSession&) = delete;

  // Gives the terminal back; `tail` (bytes that undo what is not curses'
  // own, an image the terminal keeps, for instance) goes out after curses
  // has left. Only the first call acts.
  void Restore(std::string_view tail = {});

  int InFd() const { return in_fd_; }
  int OutFd() const { return out_fd_; }
  // Curses' own output stream: flushed before bytes are written past it.
  std::FILE* OutFile() const { return out_file_; }
  bool LinuxConsole() const { return linux_console_; }
  int ColourCount() const { return colour_count_; }

 private:
  int in_fd_;
  int out_fd_;
  std::FILE* out_file_ = nullptr;
  std::FILE* in_file_ = nullptr;
  SCREEN* screen_ = nullptr;
  struct termios saved_modes_ {};
  bool saved_modes_valid_ = false;
  bool signals_armed_ = false;
  bool suspend_armed_ = false;
  bool restored_ = false;
  bool linux_console_ = false;
  bool has_cursor_shape_ = false;
  // Sent just before the alternate screen is left (empty without one).
  std::string clear_before_leaving_;
  int colour_count_ = 0;
};

}  // namespace vlnoskop
