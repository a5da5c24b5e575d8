/*
 * Turns write failures into exceptions, and exceptions into an exit status with a message.
 * WriteOutput throws two of the types ExitReportOf catches, and Say prints the resulting report
 * and hands back its status. IgnoreBrokenPipe must run before the first write, or SIGPIPE ends the
 * process before EPIPE is seen.
 */
#include "platform/edition_exit.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "platform/runtime_error.h"
#include "platform/texts.h"

namespace vlnoskop {

namespace {

constexpr int kInternalErrorStatus = 70;

std::string Line(std::string text) {
  if (text.empty() || text.back() != '\n') text += '\n';
  return text;
}

}  // namespace

void IgnoreBrokenPipe() {
  std::signal(SIGPIPE, SIG_IGN);
}

int WriteEveryByte(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    // A zero return sets no errno and would repeat the loop without progress.
    if (n == 0) return EIO;
    // A short write is normal: if 4 of 10 bytes went out, the next pass offers the other 6.
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

void WriteOutput(int fd, std::string_view bytes) {
  const int error = WriteEveryByte(fd, bytes);
  if (error == EPIPE) throw OutputClosed();
  if (error != 0) throw OutputFailed(std::strerror(error));
}

ExitReport ExitReportOf(std::exception_ptr error, std::string_view who) {
  const std::string name(who);
  try {
    // The pointer must not be null. Handlers are tried in order, so std::exception, a base of
    // OutputClosed and others, comes after them.
    std::rethrow_exception(error);
  } catch (const RuntimeError& e) {
    return {e.Code(), Line(e.Report()), true};
  } catch (const UsageError& e) {
    return {2, Line(e.what())};
  } catch (const OutputClosed&) {
    return {0, {}};
  } catch (const OutputFailed& e) {
    return {1, Line(Filled(TrMessage("{1}: cannot write the output: {2}"), {name, e.what()}))};
  } catch (const InputFailed& e) {
    return {1, Line(Filled(TrMessage("{1}: cannot read the input: {2}"), {name, e.what()}))};
  } catch (const std::exception& e) {
    return {kInternalErrorStatus, Line(name + ": internal error: " + e.what())};
  } catch (...) {
    return {kInternalErrorStatus, Line(name + ": internal error")};
  }
}

int Say(const ExitReport& report) {
  if (!report.message.empty()) {
    std::fputs(report.message.c_str(), report.on_standard_output ? stdout : stderr);
    std::fflush(report.on_standard_output ? stdout : stderr);
  }
  return report.status;
}

}  // namespace vlnoskop
