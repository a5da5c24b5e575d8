// The terminal taken over for curses, and given back as it was: its modes,
// the alternate screen, the keypad, colours, cursor visibility and shape, the
// Linux console's bell; on a normal end (Restore, the destructor) and, with
// signal handling on, on every signal that ends the program and around a
// stop (Ctrl+Z).
#pragma once

#include <termios.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#define NCURSES_NOMACROS
#include <curses.h>

#include "terminal/restore_bytes.h"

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
  std::FILE* OutFile() const { return out_file_.get(); }
  bool LinuxConsole() const { return traits_.linux_console; }
  int ColourCount() const { return colour_count_; }

 private:
  struct CloseFile {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  using File = std::unique_ptr<std::FILE, CloseFile>;
  // A stream of its own on a copy of fd (curses closes nothing of ours).
  static File OpenCopy(int fd, const char* mode);

  int in_fd_;
  int out_fd_;
  File out_file_;
  File in_file_;
  SCREEN* screen_ = nullptr;
  struct termios saved_modes_ {};
  bool saved_modes_valid_ = false;
  bool signals_armed_ = false;
  bool suspend_armed_ = false;
  bool restored_ = false;
  TerminalTraits traits_;
  int colour_count_ = 0;
};

}  // namespace vlnoskop
