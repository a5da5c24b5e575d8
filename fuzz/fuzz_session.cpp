// Feeds arbitrary key bytes to the whole program on the scripted console,
// from the main menu until the keys run out. Results files stay in the
// console's memory, so nothing touches the disk and nothing is left to clean
// up. The first two bytes of an input choose a file operation that fails:
//
//   byte 0: bits 0-1 the kind (create, append, write, close), bits 2-4 the
//           DOS error number (one of kCodes), bits 5-7 the cause (kCauses)
//   byte 1: which operation of that kind fails, from 1 (0: none fails)
//
// A crash, a sanitizer report, a leak or a hang is a finding, and so is a
// results file that holds anything but whole groups after an injected fault
// ended the run (it must be as the same keys without the fault had it before
// the group the fault hit), or a file without its last line ended after the
// user quit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "platform/memory_files.h"
#include "platform/runtime_error.h"
#include "platform/scripted_console.h"
#include "shell/program.h"

namespace {

using vlnoskop::FileCause;
namespace dos_error = vlnoskop::dos_error;

constexpr int kCodes[8] = {dos_error::kFileNotFound,     dos_error::kPathNotFound,
                           dos_error::kTooManyOpenFiles, dos_error::kAccessDenied,
                           dos_error::kDiskWriteError,   dos_error::kFileNotOpen,
                           dos_error::kAccessDenied,     dos_error::kDiskWriteError};
constexpr FileCause kCauses[8] = {FileCause::kMissingFolder, FileCause::kNoRight,
                                  FileCause::kIsFolder,      FileCause::kNotRegularFile,
                                  FileCause::kDiskFull,      FileCause::kNameTooLong,
                                  FileCause::kMissingFile,   FileCause::kOther};

// Passes every operation on to the console's files, and works out what a
// fault injected at one operation must leave in its file: the file as it
// was before the group the fault hit. A write or a reopen that fails leaves
// the file as it stands before it; a close that fails takes back the group
// written just before it (the group the close completes, written after the
// program's last wait for a key), not an earlier one. The opening bytes a
// create writes before the program asks anything more are no such group:
// they are the create's own, whole once the create has succeeded (a disk
// without room for them refuses the name), and a failed close keeps them.
class ExpectedAfterFault : public vlnoskop::Files {
 public:
  ExpectedAfterFault(vlnoskop::MemoryFiles& disk, vlnoskop::FileOperation kind, int nth)
      : disk_(disk), kind_(kind), nth_(nth) {}

  // The program waits for a key.
  void KeyWait() { ++waits_; }

  Opened Create(std::string_view name) override {
    Count(vlnoskop::FileOperation::kCreate, nullptr);
    Opened opened = disk_.Create(name);
    if (!opened.error.Failed()) open_[opened.handle] = {std::string(name), false, {}, 0, waits_};
    return opened;
  }
  Opened Append(std::string_view name) override {
    const std::string n(name);
    Count(vlnoskop::FileOperation::kAppend, &n);
    Opened opened = disk_.Append(name);
    if (!opened.error.Failed()) open_[opened.handle] = {n, false, {}, 0, std::nullopt};
    return opened;
  }
  vlnoskop::FileError Write(Handle handle, std::string_view bytes) override {
    const auto it = open_.find(handle);
    Count(vlnoskop::FileOperation::kWrite, it != open_.end() ? &it->second.name : nullptr);
    if (it != open_.end()) {
      Open& o = it->second;
      const bool opening = o.created_at_wait == waits_;
      o.created_at_wait.reset();
      if (!opening) {
        o.written = true;
        o.before_write = Now(o.name);
        o.wait_at_write = waits_;
      }
    }
    return disk_.Write(handle, bytes);
  }
  vlnoskop::FileError Close(Handle handle) override {
    Closing(handle);
    return disk_.Close(handle);
  }
  vlnoskop::FileError CloseKeeping(Handle handle, std::uint64_t length) override {
    Closing(handle);
    return disk_.CloseKeeping(handle, length);
  }
  void RemoveEmpty(std::string_view name) override { disk_.RemoveEmpty(name); }

  // The file the fault hits, and what it must hold (none: the fault hit no
  // file's content).
  const std::optional<std::string>& ExpectedName() const { return expected_name_; }
  const std::string& Expected() const { return expected_; }

 private:
  struct Open {
    std::string name;
    bool written;
    std::string before_write;  // the file before the last write through it
    int wait_at_write;         // the waits for a key before that write
    // Opened by a create, nothing written yet: the waits for a key before
    // the create (none: opened for appending, or written since).
    std::optional<int> created_at_wait;
  };
  void Closing(Handle handle) {
    const auto it = open_.find(handle);
    if (it != open_.end()) {
      const Open& o = it->second;
      if (kind_ == vlnoskop::FileOperation::kClose && count_[3] + 1 == nth_) {
        expected_name_ = o.name;
        expected_ = o.written && o.wait_at_write == waits_ ? o.before_write : Now(o.name);
      }
      open_.erase(it);
    }
    ++count_[3];
  }
  std::string Now(const std::string& name) const { return disk_.Contents(name).value_or(""); }
  void Count(vlnoskop::FileOperation kind, const std::string* name) {
    const int n = ++count_[static_cast<int>(kind)];
    if (kind == kind_ && n == nth_ && name != nullptr) {
      expected_name_ = *name;
      expected_ = Now(*name);
    }
  }

  vlnoskop::MemoryFiles& disk_;
  vlnoskop::FileOperation kind_;
  int nth_;
  int count_[4] = {0, 0, 0, 0};
  int waits_ = 0;
  std::map<Handle, Open> open_;
  std::optional<std::string> expected_name_;
  std::string expected_;
};

// The console of the run without the fault: tells the files of each wait.
class WaitingConsole : public vlnoskop::ScriptedConsole {
 public:
  WaitingConsole(std::string_view keys, ExpectedAfterFault& files)
      : ScriptedConsole(keys), files_(files) {}

 protected:
  std::uint8_t ReadRawKey() override {
    files_.KeyWait();
    return ScriptedConsole::ReadRawKey();
  }

 private:
  ExpectedAfterFault& files_;
};

enum class End { kQuit, kKeysOut, kRuntimeError };

End Run(vlnoskop::ScriptedConsole& console) {
  try {
    vlnoskop::RunProgram(console);
    return End::kQuit;
  } catch (const vlnoskop::KeysExhausted&) {
    return End::kKeysOut;
  } catch (const vlnoskop::RuntimeError&) {
    // A results file that cannot be written is the program's own way out.
    return End::kRuntimeError;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return -1;  // not even the choice of a fault
  const std::string_view keys(reinterpret_cast<const char*>(data + 2), size - 2);
  vlnoskop::ScriptedConsole console(keys);
  console.SetKeepPages(false);
  const auto kind = static_cast<vlnoskop::FileOperation>(data[0] & 3);
  if (data[1] != 0) {
    const vlnoskop::FileError error{kCodes[(data[0] >> 2) & 7], kCauses[(data[0] >> 5) & 7]};
    console.Disk().FailAt(kind, data[1], error);
  }
  const End end = Run(console);
  // A run that ended as the user chose leaves each file with its lines ended.
  if (end == End::kQuit) {
    for (const vlnoskop::MemoryFiles::File& file : console.Disk().List()) {
      if (!file.bytes.empty() && !file.bytes.ends_with("\r\n")) std::abort();
    }
  }
  // A fault that ended the run (a failed reopen, write or close; a failed
  // create only asks for another name) leaves its file as the same keys
  // without the fault had it before the group the fault hit: whole groups,
  // nothing of that group.
  if (end == End::kRuntimeError && kind != vlnoskop::FileOperation::kCreate) {
    vlnoskop::MemoryFiles scratch;
    ExpectedAfterFault expected(scratch, kind, data[1]);
    WaitingConsole fault_free(keys, expected);
    fault_free.SetKeepPages(false);
    fault_free.UseFiles(expected);
    Run(fault_free);
    if (const auto& name = expected.ExpectedName()) {
      if (console.Disk().Contents(*name).value_or("") != expected.Expected()) std::abort();
    }
  }
  return 0;
}
