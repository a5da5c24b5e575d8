#include "cli/batch_input.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace vlnoskop::cli {

std::size_t FdInput::Read(char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t n = read(fd_, buffer, size);
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno != EINTR) throw InputFailed(std::strerror(errno));
  }
}

std::size_t StringInput::Read(char* buffer, std::size_t size) {
  const std::size_t n = std::min(size, text_.size() - at_);
  std::memcpy(buffer, text_.data() + at_, n);
  at_ += n;
  return n;
}

bool BatchLines::Fill() {
  if (ended_) return false;
  at_ = 0;
  end_ = input_.Read(block_, kBlockBytes);
  ended_ = end_ == 0;
  return !ended_;
}

bool BatchLines::Next(std::string& line, bool& too_long) {
  line.clear();
  too_long = false;
  bool any = false;  // a byte of this line, or its end, has been seen
  for (;;) {
    if (at_ == end_ && !Fill()) return any;
    any = true;
    const char* start = block_ + at_;
    const auto* newline = static_cast<const char*>(std::memchr(start, '\n', end_ - at_));
    const std::size_t length =
        newline != nullptr ? static_cast<std::size_t>(newline - start) : end_ - at_;
    // Only the first kLongestBatchLine bytes are kept; the rest of a longer
    // line is passed over, whatever its length.
    const std::size_t room = kLongestBatchLine - std::min(line.size(), kLongestBatchLine);
    line.append(start, std::min(length, room));
    if (length > room) too_long = true;
    at_ += length;
    if (newline != nullptr) {
      ++at_;
      return true;
    }
  }
}

}  // namespace vlnoskop::cli
