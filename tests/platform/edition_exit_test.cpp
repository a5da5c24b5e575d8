/*
 * Checks how an error that ends the program becomes an exit status, a message and a choice of
 * stream, and that WriteOutput raises the two output errors which ExitReportOf tells apart. The
 * first test hands over stored exceptions, the second provokes real ones with a pipe and
 * /dev/full.
 */
#include "platform/edition_exit.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <exception>
#include <new>
#include <stdexcept>
#include <string>

#include "platform/runtime_error.h"

namespace vlnoskop {
namespace {

// Stores the error without throwing it. The template keeps its exact type, which ExitReportOf
// needs to choose the case.
template <typename Error>
std::exception_ptr Raised(const Error& error) {
  return std::make_exception_ptr(error);
}

TEST(ExitReportOf, EachErrorSaidOnItsStreamWithItsStatus) {
  const struct {
    const char* what;
    std::exception_ptr error;
    int status;
    std::string message;
    bool on_standard_output;
  } cases[] = {
      {"a runtime error", Raised(RuntimeError(101, "ResultsFile.Close")), 101,
       "Runtime error 101 at ResultsFile.Close.\n", true},
      {"a wrong argument", Raised(UsageError("vlnoskop days: BIRTH is missing")), 2,
       "vlnoskop days: BIRTH is missing\n", false},
      {"a usage error with its usage line",
       Raised(UsageError("vlnoskop: unknown option '-x'\nusage: vlnoskop\n")), 2,
       "vlnoskop: unknown option '-x'\nusage: vlnoskop\n", false},
      {"a reader that has gone", Raised(OutputClosed()), 0, "", false},
      {"a full disk", Raised(OutputFailed("No space left on device")), 1,
       "vlnoskop days: cannot write the output: No space left on device\n", false},
      {"memory", Raised(std::bad_alloc()), 70, "vlnoskop days: internal error: std::bad_alloc\n",
       false},
      {"not even an exception", std::make_exception_ptr(42), 70, "vlnoskop days: internal error\n",
       false},
  };
  for (const auto& c : cases) {
    // The name given here shows only in the output and internal errors; a usage error brings its
    // own text, and gets a line end only where it has none.
    const ExitReport report = ExitReportOf(c.error, "vlnoskop days");
    EXPECT_EQ(report.status, c.status) << c.what;
    EXPECT_EQ(report.message, c.message) << c.what;
    EXPECT_EQ(report.on_standard_output, c.on_standard_output) << c.what;
  }
}

TEST(WriteOutput, AReaderThatHasGoneAndAFullDiskAreTheirOwnErrors) {
  // Must come before the write to the closed pipe, whose SIGPIPE would otherwise end the test
  // process.
  IgnoreBrokenPipe();
  int pipe_fds[2];
  ASSERT_EQ(pipe(pipe_fds), 0);
  WriteOutput(pipe_fds[1], "read");
  char got[4];
  ASSERT_EQ(read(pipe_fds[0], got, sizeof got), 4);
  EXPECT_EQ(std::string(got, 4), "read");
  // With the only reading end closed, the next write has no reader.
  close(pipe_fds[0]);
  EXPECT_THROW(WriteOutput(pipe_fds[1], "gone"), OutputClosed);
  close(pipe_fds[1]);

  // /dev/full opens like a file but refuses each write with ENOSPC.
  const int full = open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  try {
    WriteOutput(full, "x");
    ADD_FAILURE() << "written to a full disk";
  } catch (const OutputFailed& e) {
    EXPECT_STREQ(e.what(), "No space left on device");
  }
  close(full);
}

}  // namespace
}  // namespace vlnoskop
