// Results files on the disk, for the terminal and the command line. Opening
// never blocks (a FIFO without a reader would hold the program for good) and
// takes only regular files and the obvious sinks (/dev/null, /dev/zero,
// /dev/full); a create must find room for the file's first byte (so a full
// disk, and /dev/full, is refused with the name); every write goes to the
// file at once, whole or not at all, and not to a file deleted meanwhile.
#pragma once

#include <cstdint>
#include <map>
#include <string_view>

#include "platform/files.h"

namespace vlnoskop {

// The error of a failed file operation, from its errno (ENOENT on a create
// means a missing folder, on an append a missing file).
FileError FileErrorFromErrno(int err, FileOperation operation);

class PosixFiles : public Files {
 public:
  Opened Create(std::string_view name) override;
  Opened Append(std::string_view name) override;
  FileError Write(Handle handle, std::string_view bytes) override;
  FileError Close(Handle handle) override;
  FileError CloseKeeping(Handle handle, std::uint64_t length) override;
  void RemoveEmpty(std::string_view name) override;

 private:
  Opened Track(Opened opened);

  // Each open regular file's length as its handle has left it.
  std::map<Handle, std::uint64_t> lengths_;
};

}  // namespace vlnoskop
