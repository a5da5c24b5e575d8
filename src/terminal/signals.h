// The signals that would leave the terminal unusable: every signal whose
// default action ends the program gives the terminal back first (prepared
// bytes and the saved modes) and then ends the program by that same signal,
// so that a shell reports 128 + its number; Ctrl+Z gives it back while the
// program is stopped. Everything a handler does is async-signal-safe.
#pragma once

#include <termios.h>

#include <span>
#include <string_view>

namespace vlnoskop {

// Writes all of `bytes` to fd, going on after an interrupted write; stops
// early when the descriptor takes no more (the terminal is gone). Returns
// whether everything was written. Async-signal-safe: the one writer of the
// terminal layer, for handlers and ordinary code alike.
bool WriteAll(int fd, std::string_view bytes);

// The signals whose default action ends the process and that a handler can
// catch: HUP, INT, QUIT, ILL, TRAP, ABRT, BUS, FPE, USR1, SEGV, USR2, PIPE,
// ALRM, TERM, STKFLT, XCPU, VTALRM, PROF, IO, PWR, SYS (those the system
// defines) and the real-time signals. Not SIGXFSZ: it is ignored, so that a
// write past the file-size limit fails and is reported as a write error.
std::span<const int> EndingSignals();

// Keeps the actions the ending signals have now, to put back when disarmed.
// Called before curses starts: curses puts handlers of its own on SIGINT and
// SIGTERM, which would end the program with status 1 once the console is
// restored, and act on a screen that no longer exists.
void SaveEndingSignalActions();

// From now on an ending signal writes `restore` (at most 1 KiB) to out_fd,
// sets `modes` (if not null) on in_fd, and ends the program by that signal.
// The handlers run on an alternate stack of their own, so that a stack
// overflow (SIGSEGV with no stack left) restores the terminal too. Only one
// terminal is armed at a time: the program's.
void ArmEndingSignals(std::string_view restore, const struct termios* modes, int in_fd, int out_fd);
// The actions saved by SaveEndingSignalActions again, and the alternate
// stack that was there before.
void DisarmEndingSignals();

// Ctrl+Z: curses gives the terminal back and stops the program, and sets it
// up again when the program goes on; what is not curses' to know (the cursor
// shape, the Linux console's bell) is reset with `suspend` (at most 64
// bytes) before the stop and set again with `resume` after it, on out_fd.
void ArmSuspend(std::string_view suspend, std::string_view resume, int out_fd);
void DisarmSuspend();

}  // namespace vlnoskop
