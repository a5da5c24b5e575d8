// Where the command line's results go: standard output, written in large
// blocks as they are made, so that a listing of millions of lines is never
// held whole. A reader that has gone away (a closed pipe) ends the output
// quietly; any other failure to write is reported.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/edition_exit.h"

namespace vlnoskop::cli {

using vlnoskop::OutputClosed;  // the reader of the output has gone (EPIPE)
using vlnoskop::OutputFailed;  // writing failed for another reason

class Output {
 public:
  virtual ~Output() = default;
  virtual void Write(std::string_view bytes) = 0;
  virtual void Flush() {}

  void Line(std::string_view text, std::string_view end = "\n") {
    Write(text);
    Write(end);
  }
};

// A file descriptor behind a fixed buffer.
class FdOutput final : public Output {
 public:
  explicit FdOutput(int fd) : fd_(fd) {}
  ~FdOutput() override;
  FdOutput(const FdOutput&) = delete;
  FdOutput& operator=(const FdOutput&) = delete;

  void Write(std::string_view bytes) override;
  // Everything buffered reaches the descriptor; throws OutputClosed or
  // OutputFailed.
  void Flush() override;

 private:
  static constexpr std::size_t kBufferBytes = 1 << 16;
  int fd_;
  std::size_t used_ = 0;
  char buffer_[kBufferBytes];
};

// Everything kept in memory (tests).
class StringOutput final : public Output {
 public:
  void Write(std::string_view bytes) override { text_.append(bytes); }
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace vlnoskop::cli
