// Where --batch reads its questions: standard input, taken in blocks as they
// come (so that a program on the other end of a pipe gets each answer before
// it writes the next line), cut into lines of bounded length.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/edition_exit.h"

namespace vlnoskop::cli {

using vlnoskop::InputFailed;  // reading failed (a folder, a closed descriptor)

class Input {
 public:
  virtual ~Input() = default;
  // Up to size bytes into buffer, as many as are there (at least one, after
  // waiting for them); 0 at the end. Throws InputFailed.
  virtual std::size_t Read(char* buffer, std::size_t size) = 0;
};

// A file descriptor, a read cut short by a signal resumed.
class FdInput final : public Input {
 public:
  explicit FdInput(int fd) : fd_(fd) {}
  std::size_t Read(char* buffer, std::size_t size) override;

 private:
  int fd_;
};

// A text kept in memory (tests).
class StringInput final : public Input {
 public:
  explicit StringInput(std::string text) : text_(std::move(text)) {}
  std::size_t Read(char* buffer, std::size_t size) override;

 private:
  std::string text_;
  std::size_t at_ = 0;
};

// No question needs more than a few dozen bytes: a line longer than this is
// read to its end without being kept, and said to be too long.
inline constexpr std::size_t kLongestBatchLine = 4096;

// The lines of an input, each without its line end ("\n"); the last may
// lack one.
class BatchLines {
 public:
  explicit BatchLines(Input& input) : input_(input) {}
  BatchLines(const BatchLines&) = delete;
  BatchLines& operator=(const BatchLines&) = delete;

  // The next line into line; false after the last. A line longer than
  // kLongestBatchLine bytes comes as too_long, line then holding its first
  // kLongestBatchLine bytes only.
  bool Next(std::string& line, bool& too_long);

 private:
  // Refills the block; false at the end of the input.
  bool Fill();

  static constexpr std::size_t kBlockBytes = 1 << 16;
  Input& input_;
  std::size_t at_ = 0, end_ = 0;
  bool ended_ = false;
  char block_[kBlockBytes];
};

}  // namespace vlnoskop::cli
