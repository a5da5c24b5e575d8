// Feeds arbitrary key bytes to the whole program on the scripted console,
// from the main menu until the keys run out. Results files are kept inside a
// private folder. A crash, a sanitizer report, a leak or a hang is a finding.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/results_file.h"
#include "platform/runtime_error.h"
#include "platform/scripted_console.h"
#include "shell/program.h"

namespace {

const std::string& Folder() {
  static const std::string folder = [] {
    std::string f = (std::filesystem::temp_directory_path() /
                     ("vlnoskop-fuzz-" + std::to_string(getpid())))
                        .string();
    std::filesystem::create_directories(f);
    vlnoskop::ResultsFile::SetSandboxFolder(f);
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(Folder(), ec);
    });
    return f;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Folder();
  vlnoskop::ScriptedConsole console(
      std::string_view(reinterpret_cast<const char*>(data), size));
  console.SetKeepPages(false);
  try {
    vlnoskop::RunProgram(console);
  } catch (const vlnoskop::KeysExhausted&) {
  } catch (const vlnoskop::RuntimeError&) {
  }
  return 0;
}
