#include "platform/results_file.h"

#include <stdio_ext.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/kamenicky.h"
#include "platform/runtime_error.h"

namespace vlnoskop {

namespace {
ResultsFile::FaultHook& Hook() {
  static ResultsFile::FaultHook hook;
  return hook;
}

std::string& Sandbox() {
  static std::string folder;
  return folder;
}

std::string SandboxedPath(std::string name) {
  if (Sandbox().empty()) return name;
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  if (name == "." || name == "..") name = "_";
  return Sandbox() + "/" + name;
}

// The folder part of a path ("" for the current folder).
std::string Folder(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return "";
  return slash == 0 ? "/" : path.substr(0, slash);
}
}  // namespace

int DosErrorFromErrno(int err, bool creating) {
  switch (err) {
    case ENOENT: return creating ? dos_error::kPathNotFound : dos_error::kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return dos_error::kPathNotFound;
    case EMFILE:
    case ENFILE: return dos_error::kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case ETXTBSY:
    case EEXIST: return dos_error::kAccessDenied;
    default: return dos_error::kDiskWriteError;
  }
}

void ResultsFile::SetFaultHook(FaultHook hook) { Hook() = std::move(hook); }

void ResultsFile::SetSandboxFolder(std::string folder) { Sandbox() = std::move(folder); }

ResultsFile::~ResultsFile() {
  if (file_ != nullptr) std::fclose(file_);
}

void ResultsFile::Fail(int code, const char* place) { throw RuntimeError(code, place); }

void ResultsFile::FailGroup(int code, const char* place) {
  DropGroup();
  throw RuntimeError(code, place);
}

// Buffered bytes of the group are discarded rather than flushed, and bytes
// that already reached the file are cut off again. Devices such as /dev/full
// have no length to cut back to.
void ResultsFile::DropGroup() {
  if (file_ != nullptr) {
    __fpurge(file_);
    std::fclose(file_);
    file_ = nullptr;
  }
  struct stat st {};
  if (!path_.empty() && stat(path_.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
      st.st_size > group_start_bytes_) {
    // A failure here leaves nothing more to be done: the error being
    // raised ends the run anyway.
    if (truncate(path_.c_str(), group_start_bytes_) != 0) return;
  }
}

void ResultsFile::CheckFault(const char* operation, const char* place) {
  if (Hook()) {
    if (const int code = Hook()(operation); code != 0) Fail(code, place);
  }
}

void ResultsFile::Create(std::string_view kam_name) {
  constexpr const char* kPlace = "ResultsFile.Create";
  if (file_ != nullptr) {
    std::fclose(file_);
    file_ = nullptr;
  }
  path_ = SandboxedPath(KamToUtf8(kam_name));
  CheckFault("create", kPlace);
  errno = 0;
  file_ = std::fopen(path_.c_str(), "wb");
  if (file_ == nullptr) Fail(DosErrorFromErrno(errno, true), kPlace);
  group_start_bytes_ = 0;
}

void ResultsFile::Append() {
  constexpr const char* kPlace = "ResultsFile.Append";
  if (file_ != nullptr) {
    std::fclose(file_);
    file_ = nullptr;
  }
  CheckFault("append", kPlace);
  if (path_.empty()) Fail(dos_error::kFileNotFound, kPlace);
  errno = 0;
  file_ = std::fopen(path_.c_str(), "ab");
  if (file_ == nullptr) {
    int code = DosErrorFromErrno(errno, false);
    if (errno == ENOENT) {
      const std::string folder = Folder(path_);
      struct stat st {};
      if (!folder.empty() && stat(folder.c_str(), &st) != 0) code = dos_error::kPathNotFound;
    }
    Fail(code, kPlace);
  }
  struct stat st {};
  group_start_bytes_ = fstat(fileno(file_), &st) == 0 ? static_cast<long>(st.st_size) : 0;
}

void ResultsFile::Write(std::string_view kam) {
  constexpr const char* kPlace = "ResultsFile.Write";
  if (file_ == nullptr) Fail(dos_error::kFileNotOpen, kPlace);
  if (Hook()) {
    if (const int code = Hook()("write"); code != 0) FailGroup(code, kPlace);
  }
  if (kam.empty()) return;
  errno = 0;
  if (std::fwrite(kam.data(), 1, kam.size(), file_) != kam.size()) {
    FailGroup(errno == 0 ? dos_error::kDiskWriteError : DosErrorFromErrno(errno, false), kPlace);
  }
}

void ResultsFile::WriteLn(std::string_view kam) {
  std::string line(kam);
  line += "\r\n";
  Write(line);
}

void ResultsFile::Close() {
  constexpr const char* kPlace = "ResultsFile.Close";
  if (file_ == nullptr) Fail(dos_error::kFileNotOpen, kPlace);
  if (Hook()) {
    if (const int code = Hook()("close"); code != 0) FailGroup(code, kPlace);
  }
  std::FILE* f = file_;
  file_ = nullptr;
  errno = 0;
  const bool flushed = std::fflush(f) == 0;
  const int flush_errno = errno;
  errno = 0;
  const bool closed = std::fclose(f) == 0;
  if (!flushed || !closed) {
    const int err = !flushed ? flush_errno : errno;
    FailGroup(err == 0 ? dos_error::kDiskWriteError : DosErrorFromErrno(err, false), kPlace);
  }
}

}  // namespace vlnoskop
