// How an edition ends when it cannot go on: the errors every edition may end
// with, and the one translation of each into what is said and the exit
// status. Also the writing of a standard stream whose reader may go away.
#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vlnoskop {

// A wrong argument, or a start that cannot work (no terminal): its text is
// said as it stands, on standard error, with status 2.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The reader of the output has gone (EPIPE): the edition stops with what was
// written, quietly, with status 0.
struct OutputClosed : std::exception {
  const char* what() const noexcept override { return "the output was closed"; }
};

// Writing the output failed otherwise (a full disk, an I/O error): said,
// with status 1.
struct OutputFailed : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reading the input failed (it is a folder, or no descriptor is open): said,
// with status 1, as a failed write is.
struct InputFailed : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A reader that goes away shows as EPIPE on the next write (OutputClosed),
// rather than as a signal that kills the process.
void IgnoreBrokenPipe();

// Every byte written to the descriptor, a write cut short by a signal
// resumed: 0, or the errno of the write that failed (EIO for one that wrote
// nothing). Safe in a signal handler.
int WriteEveryByte(int fd, std::string_view bytes);

// The same for an edition's output: throws OutputClosed (EPIPE) or
// OutputFailed.
void WriteOutput(int fd, std::string_view bytes);

struct ExitReport {
  int status = 0;
  std::string message;              // with its line end; empty: nothing is said
  bool on_standard_output = false;  // the runtime error's report; else standard error
};

// The error as the edition ends with it. `who` begins the edition's own
// messages ("vlnoskop", "vlnoskop days"):
// - RuntimeError: its report "Runtime error N at P." on standard output, N;
// - UsageError: its text, 2;
// - OutputClosed: nothing, 0;
// - OutputFailed: "WHO: cannot write the output: WHY", 1;
// - InputFailed: "WHO: cannot read the input: WHY", 1;
// - anything else: "WHO: internal error: WHAT", 70 (not the user's doing).
ExitReport ExitReportOf(std::exception_ptr error, std::string_view who);

// Says the report's message on its stream; returns its status.
int Say(const ExitReport& report);

}  // namespace vlnoskop
