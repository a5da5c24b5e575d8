#include "cli/output.h"

#include <cstring>

namespace vlnoskop::cli {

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
      WriteOutput(fd_, bytes);
      return;
    }
  }
  std::memcpy(buffer_ + used_, bytes.data(), bytes.size());
  used_ += bytes.size();
}

void FdOutput::Flush() {
  const std::size_t size = used_;
  used_ = 0;  // what cannot be written is given up, not tried again
  WriteOutput(fd_, std::string_view(buffer_, size));
}

}  // namespace vlnoskop::cli
