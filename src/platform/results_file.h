// A results text file: created (an existing file is replaced), opened for
// appending, written and closed, through the console's Files. Texts are
// Kamenický bytes, written as they are; lines end in CR LF. Every failure
// raises a RuntimeError with the DOS error number and the place of the
// operation.
//
// The lines written between an opening (Create or Append) and the Close are
// one group, and a group reaches the file whole, at once, when it is
// complete: at the Close, or at a Flush when the file stays open after it.
// Until then it is kept here, so that nothing of an unfinished group is
// ever in the file: a process that ends at any moment leaves exactly the
// groups completed before, and so does a failed write or close.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace vlnoskop {

class ResultsFile {
 public:
  ResultsFile() = default;
  // An unfinished group is dropped, as a process ending there would drop it.
  ~ResultsFile();
  ResultsFile(const ResultsFile&) = delete;
  ResultsFile& operator=(const ResultsFile&) = delete;

  // The name is Kamenický bytes as typed; in storage it is the UTF-8 name.
  // Creates the file in `files`, writes its opening bytes (Kamenický, lines
  // already ended) through at once and keeps it open: a disk without room
  // for them fails here, with the name, not at the first group. The failure
  // is returned, not raised, so that another name can be asked for; nothing
  // is left open then, nor an empty file the create made.
  FileError TryCreate(Files& files, std::string_view kam_name, std::string_view opening = {});
  // The same, raising the failure.
  void Create(Files& files, std::string_view kam_name);
  // Reopens the file last created, for appending. A name that has come to
  // mean another file meanwhile (replaced, or a link put in its place), or
  // a file whose length is not what this run has written to it (another
  // writer has been at it), is error 2 as for a deleted file: nothing is
  // written to it. A group written through a file kept open is refused the
  // same way by Files::Write.
  void Append();
  void Write(std::string_view kam);
  void WriteLn(std::string_view kam = {});
  // The group written so far is complete: it reaches the file now, and the
  // file stays open for the next one.
  void Flush();
  void Close();

  bool IsOpen() const { return handle_ != Files::kNoHandle; }
  // The name in storage (UTF-8).
  const std::string& Path() const { return path_; }

 private:
  [[noreturn]] void Fail(const FileError& error, const char* place);
  // Writes the open group; on a failure the group is dropped and the file
  // given up, and the error raised at the place.
  void WriteGroup(const char* place);
  void Release();

  Files* files_ = nullptr;
  Files::Handle handle_ = Files::kNoHandle;
  std::string path_;
  FileIdentity created_;  // the file the create opened
  std::string group_;     // the open group's bytes, not yet in the file
  // The file's length before the open group: what this run has written.
  std::uint64_t group_start_ = 0;
};

}  // namespace vlnoskop
