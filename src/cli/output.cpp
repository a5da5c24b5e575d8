#include "cli/output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vlnoskop::cli {

namespace {

void WriteAll(int fd, const char* data, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, data + done, size - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno == EPIPE) throw OutputClosed();
      throw OutputFailed(std::strerror(errno));
    }
    done += static_cast<std::size_t>(n);
  }
}

}  // namespace

FdOutput::~FdOutput() {
  // A destructor cannot report; the commands flush before they return.
  try {
    Flush();
  } catch (...) {
  }
}

void FdOutput::Write(std::string_view bytes) {
  if (bytes.size() > kBufferBytes - used_) {
    Flush();
    if (bytes.size() >= kBufferBytes) {
      WriteAll(fd_, bytes.data(), bytes.size());
      return;
    }
  }
  std::memcpy(buffer_ + used_, bytes.data(), bytes.size());
  used_ += bytes.size();
}

void FdOutput::Flush() {
  const std::size_t size = used_;
  used_ = 0;  // what cannot be written is given up, not tried again
  WriteAll(fd_, buffer_, size);
}

}  // namespace vlnoskop::cli
