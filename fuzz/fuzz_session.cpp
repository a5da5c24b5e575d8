// Feeds arbitrary key bytes to the whole program on the scripted console,
// from the main menu until the keys run out. Results files stay in the
// console's memory, so nothing touches the disk and nothing is left to clean
// up. The first two bytes of an input choose a file operation that fails:
//
//   byte 0: bits 0-1 the kind (create, append, write, close), bits 2-4 the
//           DOS error number (one of kCodes), bits 5-7 the cause (kCauses)
//   byte 1: which operation of that kind fails, from 1 (0: none fails)
//
// A crash, a sanitizer report, a leak or a hang is a finding.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/files.h"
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return -1;  // not even the choice of a fault
  vlnoskop::ScriptedConsole console(
      std::string_view(reinterpret_cast<const char*>(data + 2), size - 2));
  console.SetKeepPages(false);
  if (data[1] != 0) {
    const auto kind = static_cast<vlnoskop::FileOperation>(data[0] & 3);
    const vlnoskop::FileError error{kCodes[(data[0] >> 2) & 7], kCauses[(data[0] >> 5) & 7]};
    console.Disk().FailAt(kind, data[1], error);
  }
  try {
    vlnoskop::RunProgram(console);
  } catch (const vlnoskop::KeysExhausted&) {
  } catch (const vlnoskop::RuntimeError&) {
    // A results file that cannot be written is the program's own way out.
  }
  return 0;
}
