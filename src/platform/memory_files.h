// Results files in memory, for tests, the fuzzer and the web page: every file
// written in this run under the name as given, with its bytes, in the order
// the files were first created. Nothing touches the disk. Operations can be
// made to fail on purpose, per instance: the nth operation of a kind fails
// with the error given.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace vlnoskop {

class MemoryFiles : public Files {
 public:
  struct File {
    std::string name;
    std::string bytes;
    // Which change of this instance last touched the file (created, emptied,
    // written or cut back): a reader that keeps it knows whether the file is
    // as it saw it without keeping a copy of its bytes.
    std::uint64_t change = 0;
    // Which change last emptied the file or cut it back: until the next
    // such change every change only appended, so that a reader that kept
    // the file's first bytes need take only those after them.
    std::uint64_t shortened = 0;
  };

  Opened Create(std::string_view name) override;
  Opened Append(std::string_view name) override;
  FileError Write(Handle handle, std::string_view bytes) override;
  FileError Close(Handle handle) override;
  FileError CloseKeeping(Handle handle, std::uint64_t length) override;
  void RemoveEmpty(std::string_view name) override;

  // The files there are, in the order they were first created.
  const std::vector<File>& List() const { return files_; }
  // The bytes of the file of that name, if there is one.
  std::optional<std::string> Contents(std::string_view name) const;
  // Whether a handle is open on the file of that name: it is being written.
  bool IsOpen(std::string_view name) const;
  // Removes the file, as someone else deleting it would: a write through a
  // handle still open on it fails (file not found), and it cannot be
  // reopened.
  void Remove(std::string_view name);

  // Operation number `nth` (from 1) of that kind fails with the error; a
  // failed write leaves the file as it was. Counted from this instance's
  // start, so a fault can be set before the run.
  void FailAt(FileOperation operation, int nth, FileError error);
  // How many operations of that kind were asked for so far, failed ones too.
  int Count(FileOperation operation) const;

 private:
  std::optional<FileError> Fault(FileOperation operation);
  File* Find(std::string_view name);
  Opened Open(std::string_view name, std::uint64_t length);

  struct OpenFile {
    std::optional<std::string> name;  // none: the file was removed while open
    std::uint64_t length;             // the file's length as the handle left it
  };

  std::vector<File> files_;
  // Open handles, by number, to the file they write to.
  std::map<Handle, OpenFile> open_;
  Handle next_handle_ = 1;
  std::uint64_t changes_ = 0;
  int counts_[4] = {0, 0, 0, 0};
  struct Planned {
    FileOperation operation;
    int nth;
    FileError error;
  };
  std::vector<Planned> faults_;
};

}  // namespace vlnoskop
