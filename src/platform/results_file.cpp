#include "platform/results_file.h"

#include "platform/kamenicky.h"
#include "platform/runtime_error.h"

namespace vlnoskop {

namespace {
constexpr FileError kNotOpen{dos_error::kFileNotOpen, FileCause::kNotOpen};
}  // namespace

ResultsFile::~ResultsFile() {
  Release();
}

void ResultsFile::Fail(const FileError& error, const char* place) {
  throw RuntimeError(error.dos_error, place);
}

// Gives the handle up without writing what is still open.
void ResultsFile::Release() {
  group_.clear();
  if (handle_ == Files::kNoHandle) return;
  // Nothing of the dropped group is in the file, so a failed close loses
  // nothing more.
  files_->Close(handle_);
  handle_ = Files::kNoHandle;
}

void ResultsFile::WriteGroup(const char* place) {
  if (group_.empty()) return;
  if (const FileError error = files_->Write(handle_, group_); error.Failed()) {
    // Fail throws, so the handle must be given up first.
    Release();
    Fail(error, place);
  }
  group_start_ += group_.size();
  group_.clear();
}

FileError ResultsFile::TryCreate(Files& files, std::string_view kam_name,
                                 std::string_view opening) {
  Release();
  files_ = &files;
  path_ = KamToUtf8(kam_name);
  const Files::Opened opened = files.Create(path_);
  if (opened.error.Failed()) return opened.error;
  if (!opening.empty()) {
    if (const FileError error = files.Write(opened.handle, opening); error.Failed()) {
      files.Close(opened.handle);
      // The handle is closed before the name is removed, and a file that does hold bytes stays.
      files.RemoveEmpty(path_);
      return error;
    }
  }
  handle_ = opened.handle;
  created_ = opened.identity;
  group_start_ = opened.length + opening.size();
  return {};
}

void ResultsFile::Create(Files& files, std::string_view kam_name) {
  if (const FileError error = TryCreate(files, kam_name); error.Failed()) {
    Fail(error, "ResultsFile.Create");
  }
}

void ResultsFile::Append() {
  constexpr const char* kPlace = "ResultsFile.Append";
  if (IsOpen()) Close();
  if (files_ == nullptr || path_.empty()) {
    Fail(FileError{dos_error::kFileNotFound, FileCause::kMissingFile}, kPlace);
  }
  const Files::Opened opened = files_->Append(path_);
  if (opened.error.Failed()) Fail(opened.error, kPlace);
  // Another file under the name, or this one as another writer left it
  // (another run that created the same name, a truncate, an append): its
  // bytes are not this run's to add to.
  if ((created_.Known() && opened.identity != created_) ||
      (opened.keeps_bytes && opened.length != group_start_)) {
    files_->Close(opened.handle);
    Fail(FileError{dos_error::kFileNotFound, FileCause::kMissingFile}, kPlace);
  }
  handle_ = opened.handle;
}

void ResultsFile::Write(std::string_view kam) {
  if (!IsOpen()) Fail(kNotOpen, "ResultsFile.Write");
  group_ += kam;
}

void ResultsFile::WriteLn(std::string_view kam) {
  std::string line(kam);
  line += "\r\n";
  Write(line);
}

void ResultsFile::Flush() {
  if (!IsOpen()) Fail(kNotOpen, "ResultsFile.Write");
  WriteGroup("ResultsFile.Write");
}

void ResultsFile::Close() {
  constexpr const char* kPlace = "ResultsFile.Close";
  if (!IsOpen()) Fail(kNotOpen, kPlace);
  const std::uint64_t start = group_start_;
  WriteGroup(kPlace);
  // The group is written, but a failed close makes it no complete group:
  // it is taken back, and the file ends where it began.
  const FileError error = files_->CloseKeeping(handle_, start);
  handle_ = Files::kNoHandle;
  if (error.Failed()) {
    group_start_ = start;
    Fail(error, kPlace);
  }
}

}  // namespace vlnoskop
