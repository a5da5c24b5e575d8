// A results text file: created (an existing file is replaced), opened for
// appending, written and closed. Texts are Kamenický bytes, written as they
// are; lines end in CR LF. Every failure raises a RuntimeError with the DOS
// error number and the place of the operation.
//
// The lines written between an opening (Create or Append) and the Close are
// one group, and only a closed group counts: when a Write or the Close
// fails, the unfinished group is dropped (nothing of it reaches the disk and
// the file is cut back to its length at the opening), so that after any
// failure the file holds exactly the groups completed before it.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace vlnoskop {

class ResultsFile {
 public:
  ResultsFile() = default;
  ~ResultsFile();
  ResultsFile(const ResultsFile&) = delete;
  ResultsFile& operator=(const ResultsFile&) = delete;

  // The name is Kamenický bytes as typed; on disk it is the UTF-8 name.
  void Create(std::string_view kam_name);
  void Append();  // reopens the file last created, for appending
  void Write(std::string_view kam);
  void WriteLn(std::string_view kam = {});
  void Close();

  bool IsOpen() const { return file_ != nullptr; }
  const std::string& Path() const { return path_; }

  // Test seam: called before every operation with its kind ("create",
  // "append", "write", "close"); returning a DOS error number other than 0
  // makes that operation fail with it.
  using FaultHook = std::function<int(const char* operation)>;
  static void SetFaultHook(FaultHook hook);

  // Test seam for runs with arbitrary names (the fuzzer): when set, every
  // name is kept inside this folder, its slashes replaced, so that no typed
  // name can reach a file elsewhere.
  static void SetSandboxFolder(std::string folder);

 private:
  void Fail(int code, const char* place);
  void CheckFault(const char* operation, const char* place);
  // Fails a Write or the Close: the open group is dropped first.
  [[noreturn]] void FailGroup(int code, const char* place);
  void DropGroup();

  std::FILE* file_ = nullptr;
  std::string path_;
  long group_start_bytes_ = 0;  // the file's length when the group was opened
};

}  // namespace vlnoskop
