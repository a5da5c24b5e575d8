// Feeds arbitrary key bytes to the whole program on the scripted console,
// from the main menu until the keys run out. Results files are kept inside a
// private folder, which is emptied after every input so that a long run does
// not pile up files. A crash, a sanitizer report, a leak or a hang is a
// finding.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/results_file.h"
#include "platform/runtime_error.h"
#include "platform/scripted_console.h"
#include "shell/program.h"

namespace {

namespace fs = std::filesystem;

// The folder lives as long as the process: it is a plain array rather than a
// std::string so that nothing of it is destroyed before the exit handler
// that removes it has run.
char g_folder[4096];

void RemoveFolder() {
  std::error_code ec;
  fs::remove_all(g_folder, ec);
}

void SetUpFolderOnce() {
  static const bool done = [] {
    const std::string folder =
        (fs::temp_directory_path() / ("vlnoskop-fuzz-" + std::to_string(getpid()))).string();
    folder.copy(g_folder, sizeof g_folder - 1);
    fs::create_directories(folder);
    vlnoskop::ResultsFile::SetSandboxFolder(folder);
    std::atexit(RemoveFolder);
    return true;
  }();
  (void)done;
}

void EmptyFolder() {
  std::error_code ec;
  for (fs::directory_iterator it(g_folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code ignored;
    fs::remove_all(it->path(), ignored);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  SetUpFolderOnce();
  vlnoskop::ScriptedConsole console(std::string_view(reinterpret_cast<const char*>(data), size));
  console.SetKeepPages(false);
  try {
    vlnoskop::RunProgram(console);
  } catch (const vlnoskop::KeysExhausted&) {
  } catch (const vlnoskop::RuntimeError&) {
    // A results file that cannot be made is the program's own way out.
  }
  EmptyFolder();
  return 0;
}
