/*
 * Keeps named byte strings and a table of numbered handles that write to them. A handle holds its
 * file's name and the length it last left, not a pointer, so each write looks the file up again
 * and notices when another writer changed its size. Creating, writing and cutting back take the
 * next number from one shared change counter, which readers compare with what they saw.
 */
#include "platform/memory_files.h"

#include "platform/runtime_error.h"

namespace vlnoskop {

namespace {
constexpr FileError kNotOpen{dos_error::kFileNotOpen, FileCause::kNotOpen};
}  // namespace

std::optional<FileError> MemoryFiles::Fault(FileOperation operation) {
  // Counted before the plans are searched, so failed operations use up a number too: with a plan
  // for nth 2, the first call passes, the second fails and the third passes.
  const int n = ++counts_[static_cast<int>(operation)];
  for (const Planned& planned : faults_) {
    if (planned.operation == operation && planned.nth == n) return planned.error;
  }
  return std::nullopt;
}

// The pointer goes into the vector, so adding or removing a file makes it invalid.
MemoryFiles::File* MemoryFiles::Find(std::string_view name) {
  for (File& file : files_) {
    if (file.name == name) return &file;
  }
  return nullptr;
}

Files::Opened MemoryFiles::Open(std::string_view name, std::uint64_t length) {
  Opened opened;
  opened.handle = next_handle_++;
  opened.length = length;
  open_[opened.handle] = OpenFile{std::string(name), length};
  return opened;
}

Files::Opened MemoryFiles::Create(std::string_view name) {
  if (const auto fault = Fault(FileOperation::kCreate)) return Opened{*fault};
  if (File* file = Find(name)) {
    // Emptied in place, the file keeps its position in the list. An older handle that left it at 5
    // bytes now finds 0, and its next write is refused.
    file->bytes.clear();
    file->change = ++changes_;
    file->shortened = file->change;
  } else {
    ++changes_;
    files_.push_back(File{std::string(name), {}, changes_, changes_});
  }
  return Open(name, 0);
}

Files::Opened MemoryFiles::Append(std::string_view name) {
  if (const auto fault = Fault(FileOperation::kAppend)) return Opened{*fault};
  const File* file = Find(name);
  if (file == nullptr) return Opened{FileError{dos_error::kFileNotFound, FileCause::kMissingFile}};
  return Open(name, file->bytes.size());
}

FileError MemoryFiles::Write(Handle handle, std::string_view bytes) {
  if (const auto fault = Fault(FileOperation::kWrite)) return *fault;
  const auto it = open_.find(handle);
  if (it == open_.end()) return kNotOpen;
  File* file = it->second.name ? Find(*it->second.name) : nullptr;
  // Gone, or changed by another writer since this handle last wrote.
  if (file == nullptr || file->bytes.size() != it->second.length) {
    return FileError{dos_error::kFileNotFound, FileCause::kMissingFile};
  }
  file->bytes += bytes;
  file->change = ++changes_;
  it->second.length = file->bytes.size();
  return {};
}

FileError MemoryFiles::Close(Handle handle) {
  // A planned failure is returned only after the handle is erased, so a failed close still closes
  // it.
  const auto fault = Fault(FileOperation::kClose);
  const auto it = open_.find(handle);
  if (it == open_.end()) return kNotOpen;
  open_.erase(it);
  return fault ? *fault : FileError{};
}

FileError MemoryFiles::CloseKeeping(Handle handle, std::uint64_t length) {
  const auto it = open_.find(handle);
  // The file the handle wrote, not whatever has its name by then.
  const std::optional<std::string> name = it != open_.end() ? it->second.name : std::nullopt;
  const FileError error = Close(handle);
  File* file = error.Failed() && name ? Find(*name) : nullptr;
  // With length 10, a file of 25 bytes keeps its first 10; a shorter one is left alone, as resize
  // would pad it with zeros.
  if (file != nullptr && file->bytes.size() > length) {
    file->bytes.resize(static_cast<std::size_t>(length));
    file->change = ++changes_;
    file->shortened = file->change;
  }
  return error;
}

void MemoryFiles::RemoveEmpty(std::string_view name) {
  if (const File* file = Find(name); file != nullptr && file->bytes.empty()) Remove(name);
}

std::optional<std::string> MemoryFiles::Contents(std::string_view name) const {
  for (const File& file : files_) {
    if (file.name == name) return file.bytes;
  }
  return std::nullopt;
}

bool MemoryFiles::IsOpen(std::string_view name) const {
  for (const auto& [handle, open] : open_) {
    if (open.name == name) return true;
  }
  return false;
}

void MemoryFiles::Remove(std::string_view name) {
  std::erase_if(files_, [name](const File& file) { return file.name == name; });
  for (auto& [handle, open] : open_) {
    // The handle stays and can still be closed, but a new file of the same name does not become
    // its target.
    if (open.name == name) open.name.reset();
  }
}

void MemoryFiles::FailAt(FileOperation operation, int nth, FileError error) {
  // A plan whose number has already been passed never takes effect.
  faults_.push_back(Planned{operation, nth, error});
}

int MemoryFiles::Count(FileOperation operation) const {
  return counts_[static_cast<int>(operation)];
}

}  // namespace vlnoskop
