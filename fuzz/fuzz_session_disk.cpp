// Feeds arbitrary key bytes to the whole program on the scripted console, as
// fuzz_session does, with its results files on the real disk: the program's
// own PosixFiles, in a temporary folder of this process, every name typed
// taken inside it. The faults come from the disk itself, so that the file
// code's own answers to them run. The first two bytes of an input choose
// one:
//
//   byte 0: bits 0-1 the kind: 0 none, 1 a file-size limit, 2 a close that
//           fails, 3 another writer; bits 2-4 its variant
//   byte 1: a limit: its bytes / 8 (plus the variant); a failing close:
//           which close, from 1, with the errno kCloseErrors[variant];
//           another writer: the file operation, from 1, before which it
//           does kMeddles[variant] to the file last opened
//
// The same keys run again on the in-memory files tell what every file may
// hold. Without a fault the folder must hold exactly those files. After a
// limit or a failed close each file must be one of them as it stood after a
// whole group (a limit that refuses a name changes the dialogue: then only
// the sanitizers watch), and a file whose close failed must be as it was
// before the group that close was to complete. After another writer, the file under that name
// must stay as the other writer left it until the program creates the name
// again. A crash, a sanitizer report, a leak or a hang is a finding too.
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "platform/memory_files.h"
#include "platform/posix_files.h"
#include "platform/runtime_error.h"
#include "platform/scripted_console.h"
#include "shell/program.h"
#include "support/failing_close.h"
#include "support/test_files.h"

namespace {

namespace fs = std::filesystem;
using vlnoskop::FileCause;
using vlnoskop::FileError;
using vlnoskop::FileOperation;
using vlnoskop::Files;
namespace dos_error = vlnoskop::dos_error;

// EINTR is no failure: the descriptor is released and every byte was
// handed over.
constexpr int kCloseErrors[8] = {EIO, EDQUOT, ENOSPC, EINTR, EIO, EDQUOT, EIO, ENOSPC};

enum class Meddle : std::uint8_t {
  kEmpty,      // truncate -s 0
  kCut,        // one byte less
  kAppend,     // echo X >> name
  kSecondRun,  // another run creates the name and writes its first line
  kReplace,    // moved away, and a new file under the name
  kRemove,     // deleted
  kLink,       // moved away, and a link to another file under the name
  kMoveAway,   // moved away, nothing under the name
};
constexpr Meddle kMeddles[8] = {Meddle::kEmpty,     Meddle::kCut,     Meddle::kAppend,
                                Meddle::kSecondRun, Meddle::kReplace, Meddle::kRemove,
                                Meddle::kLink,      Meddle::kMoveAway};

// The folder every name is taken in, made once, emptied before each input,
// removed with its files when the fuzzer ends.
const fs::path& Folder() {
  static const vlnoskop::testing::TempFolder folder;
  return folder.Path();
}

void EmptyFolder() {
  std::error_code ignored;
  for (const fs::directory_entry& entry : fs::directory_iterator(Folder(), ignored)) {
    fs::remove_all(entry.path(), ignored);
  }
}

// A name the folder can hold as one of its own files: no folder part, no
// NUL, not "." or "..", no longer than a file system takes. Both runs refuse
// the same names the same way, so that their dialogues stay alike.
std::optional<FileError> Refused(std::string_view name) {
  if (name.find('/') != std::string_view::npos || name.find('\0') != std::string_view::npos) {
    return FileError{dos_error::kPathNotFound, FileCause::kMissingFolder};
  }
  if (name == "." || name == "..") return FileError{dos_error::kAccessDenied, FileCause::kIsFolder};
  if (name.size() > 255) return FileError{dos_error::kPathNotFound, FileCause::kNameTooLong};
  return std::nullopt;
}

// What each name held in the fault-free run: every time it was created, the
// bytes it ended with and its lengths after each whole group.
struct Generation {
  std::string bytes;
  std::set<std::uint64_t> whole{0};
};
using Record = std::map<std::string, std::vector<Generation>>;

// The in-memory files of the fault-free run, recording each generation.
class Recorder : public Files {
 public:
  explicit Recorder(vlnoskop::MemoryFiles& memory) : memory_(memory) {}

  Opened Create(std::string_view name) override {
    if (const auto refused = Refused(name)) return Opened{*refused};
    Finish(std::string(name));  // before the create empties it
    Opened opened = memory_.Create(name);
    if (!opened.error.Failed()) {
      record_[std::string(name)].emplace_back();
      names_[opened.handle] = std::string(name);
    }
    return opened;
  }
  Opened Append(std::string_view name) override {
    if (const auto refused = Refused(name)) return Opened{*refused};
    Opened opened = memory_.Append(name);
    if (!opened.error.Failed()) names_[opened.handle] = std::string(name);
    return opened;
  }
  FileError Write(Handle handle, std::string_view bytes) override {
    const FileError error = memory_.Write(handle, bytes);
    const auto it = names_.find(handle);
    if (!error.Failed() && it != names_.end() && !record_[it->second].empty()) {
      record_[it->second].back().whole.insert(memory_.Contents(it->second).value_or("").size());
    }
    return error;
  }
  FileError Close(Handle handle) override {
    names_.erase(handle);
    return memory_.Close(handle);
  }
  FileError CloseKeeping(Handle handle, std::uint64_t length) override {
    names_.erase(handle);
    return memory_.CloseKeeping(handle, length);
  }
  void RemoveEmpty(std::string_view name) override { memory_.RemoveEmpty(name); }

  const Record& Done() {
    for (auto& [name, generations] : record_) Finish(name);
    return record_;
  }

 private:
  // The bytes of the name's last generation so far.
  void Finish(const std::string& name) {
    auto it = record_.find(name);
    if (it != record_.end() && !it->second.empty()) {
      it->second.back().bytes = memory_.Contents(name).value_or("");
    }
  }

  vlnoskop::MemoryFiles& memory_;
  std::map<Handle, std::string> names_;
  Record record_;
};

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::optional<struct stat> StatOf(const fs::path& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return std::nullopt;
  return st;
}

ino_t InodeOf(int fd) {
  struct stat st {};
  return fstat(fd, &st) == 0 ? st.st_ino : 0;
}

// The program's PosixFiles in the folder, with the fault of the input.
class FaultyDisk : public Files {
 public:
  FaultyDisk(int kind, int variant, int nth) : kind_(kind), variant_(variant), nth_(nth) {}

  Opened Create(std::string_view name) override {
    Before();
    if (const auto refused = Refused(name)) return Opened{*refused};
    const std::string n(name);
    if (watched_ == n) watched_.reset();  // the program's own file again
    Opened opened = disk_.Create(Path(n).string());
    if (opened.error.Failed()) {
      refused_create_ = true;
    } else {
      last_ = n;
      created_handle_ = opened.handle;
      created_at_wait_ = waits_;
      open_[opened.handle] = OpenFile{n, false, {}, 0};
    }
    return opened;
  }
  Opened Append(std::string_view name) override {
    Before();
    if (const auto refused = Refused(name)) return Opened{*refused};
    const std::string n(name);
    Opened opened = disk_.Append(Path(n).string());
    if (!opened.error.Failed()) {
      last_ = n;
      open_[opened.handle] = OpenFile{n, false, {}, 0};
    }
    return opened;
  }
  FileError Write(Handle handle, std::string_view bytes) override {
    Before();
    // The opening bytes a create writes before the program asks anything
    // more are the create's own, whole once it has succeeded; any other
    // write is the group that the next close completes, unless the program
    // waits for a key first (the group was flushed).
    const bool opening = handle == created_handle_ && waits_ == created_at_wait_;
    if (const auto it = open_.find(handle); it != open_.end() && !opening) {
      it->second.written = true;
      it->second.before_write = ReadAll(Path(it->second.name));
      it->second.wait_at_write = waits_;
    }
    const FileError error = disk_.Write(handle, bytes);
    // The opening bytes of a create that do not fit refuse the name.
    if (error.Failed() && handle == created_handle_) refused_create_ = true;
    created_handle_ = kNoHandle;
    return error;
  }
  FileError Close(Handle handle) override {
    Closing(handle);
    const FileError error = disk_.Close(handle);
    vlnoskop::testing::FailNoClose();
    return error;
  }
  FileError CloseKeeping(Handle handle, std::uint64_t length) override {
    Closing(handle);
    const FileError error = disk_.CloseKeeping(handle, length);
    vlnoskop::testing::FailNoClose();
    return error;
  }
  void RemoveEmpty(std::string_view name) override {
    if (!Refused(name)) disk_.RemoveEmpty(Path(std::string(name)).string());
  }

  // The program waits for a key.
  void KeyWait() { ++waits_; }

  bool RefusedCreate() const { return refused_create_; }
  // The file whose close failed, and what it must hold: as it was before
  // the group the close was to complete.
  const std::optional<std::string>& FailedName() const { return failed_name_; }
  const std::string& FailedExpected() const { return failed_expected_; }
  // The name another writer was at, and what it left there (none: nothing).
  const std::optional<std::string>& Watched() const { return watched_; }
  const std::optional<std::string>& LeftThere() const { return left_; }

  static fs::path Path(const std::string& name) { return Folder() / name; }

 private:
  // The nth close fails.
  void Closing(Handle handle) {
    Before();
    ++closes_;
    const auto it = open_.find(handle);
    if (kind_ == 2 && closes_ == nth_) {
      vlnoskop::testing::FailNextClose(InodeOf(handle), kCloseErrors[variant_]);
      if (it != open_.end() && kCloseErrors[variant_] != EINTR) {
        const OpenFile& o = it->second;
        failed_name_ = o.name;
        failed_expected_ =
            o.written && o.wait_at_write == waits_ ? o.before_write : ReadAll(Path(o.name));
      }
    }
    if (it != open_.end()) open_.erase(it);
  }

  struct OpenFile {
    std::string name;
    bool written = false;
    std::string before_write;  // the file before the last write through it
    int wait_at_write = 0;     // the waits for a key before that write
  };

  // Another writer comes before operation nth.
  void Before() {
    if (++operations_ != nth_ || kind_ != 3 || !last_) return;
    const fs::path path = Path(*last_);
    const fs::path away = Folder() / "away";
    const fs::path other = Folder() / "other";
    std::error_code ignored;
    const std::optional<struct stat> before = StatOf(path);
    switch (kMeddles[variant_]) {
      case Meddle::kEmpty:
        fs::resize_file(path, 0, ignored);
        break;
      case Meddle::kCut: {
        const auto size = fs::file_size(path, ignored);
        if (!ignored && size > 0) fs::resize_file(path, size - 1, ignored);
        break;
      }
      case Meddle::kAppend:
        if (fs::exists(path)) std::ofstream(path, std::ios::binary | std::ios::app) << "X\n";
        break;
      case Meddle::kSecondRun:
        std::ofstream(path, std::ios::binary | std::ios::trunc) << "\r\n";
        break;
      case Meddle::kReplace:
        fs::rename(path, away, ignored);
        std::ofstream(path, std::ios::binary) << "someone else's\r\n";
        break;
      case Meddle::kRemove:
        fs::remove(path, ignored);
        break;
      case Meddle::kLink:
        fs::rename(path, away, ignored);
        std::ofstream(other, std::ios::binary) << "another file\r\n";
        fs::create_symlink(other, path, ignored);
        break;
      case Meddle::kMoveAway:
        fs::rename(path, away, ignored);
        break;
    }
    // The same file at the same length is the same file to the program: a
    // change that keeps both (an empty file emptied, a second run's first
    // line over the program's own) is not told apart, and is none that this
    // checks.
    const std::optional<struct stat> after = StatOf(path);
    if (before && after && before->st_ino == after->st_ino && before->st_size == after->st_size) {
      return;
    }
    watched_ = *last_;
    if (after) left_ = ReadAll(path);
  }

  vlnoskop::PosixFiles disk_;
  int kind_;
  int variant_;
  int nth_;
  int operations_ = 0;
  int closes_ = 0;
  std::optional<std::string> last_;
  Handle created_handle_ = kNoHandle;
  int created_at_wait_ = 0;
  int waits_ = 0;
  std::map<Handle, OpenFile> open_;
  bool refused_create_ = false;
  std::optional<std::string> failed_name_;
  std::string failed_expected_;
  std::optional<std::string> watched_;
  std::optional<std::string> left_;
};

// The console of the run on the disk: tells the disk of each wait.
class WaitingConsole : public vlnoskop::ScriptedConsole {
 public:
  WaitingConsole(std::string_view keys, FaultyDisk& disk) : ScriptedConsole(keys), disk_(disk) {}

 protected:
  std::uint8_t ReadRawKey() override {
    disk_.KeyWait();
    return ScriptedConsole::ReadRawKey();
  }

 private:
  FaultyDisk& disk_;
};

// The program runs until the user quits, the keys run out or a results
// file fails.
void Run(vlnoskop::ScriptedConsole& console) {
  try {
    vlnoskop::RunProgram(console);
  } catch (const vlnoskop::KeysExhausted&) {
  } catch (const vlnoskop::RuntimeError&) {
  }
}

// The file-size limit for the run, its signal ignored as the program
// ignores it (a write past the limit then fails with EFBIG); both given
// back at the end, before anything else writes a file.
class SizeLimit {
 public:
  explicit SizeLimit(std::optional<rlim_t> bytes) : set_(bytes.has_value()) {
    if (!set_) return;
    getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = std::min(*bytes, saved_.rlim_max);
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~SizeLimit() {
    if (!set_) return;
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }
  SizeLimit(const SizeLimit&) = delete;
  SizeLimit& operator=(const SizeLimit&) = delete;

 private:
  bool set_;
  rlimit saved_{};
  void (*previous_)(int) = SIG_DFL;
};

// Whether the bytes are the name's as they stood after a whole group in one
// of its generations.
bool WholeGroups(const Record& record, const std::string& name, const std::string& bytes) {
  const auto it = record.find(name);
  if (it == record.end()) return false;
  for (const Generation& g : it->second) {
    if (g.whole.contains(bytes.size()) && g.bytes.compare(0, bytes.size(), bytes) == 0 &&
        bytes.size() <= g.bytes.size()) {
      return true;
    }
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return -1;  // not even the choice of a fault
  const std::string_view keys(reinterpret_cast<const char*>(data + 2), size - 2);
  const int kind = data[0] & 3;
  const int variant = (data[0] >> 2) & 7;
  const int nth = data[1];
  EmptyFolder();

  FaultyDisk disk(kind, variant, nth);
  {
    const SizeLimit limit(kind == 1 ? std::optional<rlim_t>(nth * 8 + variant) : std::nullopt);
    WaitingConsole console(keys, disk);
    console.SetKeepPages(false);
    console.UseFiles(disk);
    Run(console);
  }

  vlnoskop::ScriptedConsole fault_free(keys);
  fault_free.SetKeepPages(false);
  Recorder recorder(fault_free.Disk());
  fault_free.UseFiles(recorder);
  Run(fault_free);
  const Record& record = recorder.Done();

  std::map<std::string, std::string> on_disk;
  for (const fs::directory_entry& entry : fs::directory_iterator(Folder())) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file() && !entry.is_symlink()) on_disk[name] = ReadAll(entry.path());
  }

  if (kind == 0) {
    // The disk and the memory hold the same files, byte for byte.
    std::map<std::string, std::string> in_memory;
    for (const auto& file : fault_free.Disk().List()) in_memory[file.name] = file.bytes;
    if (on_disk != in_memory) std::abort();
  } else if (kind == 3) {
    // What another writer left under a name stays there, untouched, unless
    // the program created that name again afterwards.
    if (const auto& name = disk.Watched()) {
      const fs::path path = FaultyDisk::Path(*name);
      const std::optional<std::string>& left = disk.LeftThere();
      if (left.has_value() != fs::exists(path)) std::abort();
      if (left && ReadAll(path) != *left) std::abort();
    }
  } else if (!disk.RefusedCreate()) {
    for (const auto& [name, bytes] : on_disk) {
      if (!WholeGroups(record, name, bytes)) std::abort();
    }
  }
  if (const auto& name = disk.FailedName()) {
    if (ReadAll(FaultyDisk::Path(*name)) != disk.FailedExpected()) std::abort();
  }
  return 0;
}
