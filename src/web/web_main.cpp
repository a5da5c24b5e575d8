// The web edition's entry points, called by the page (src/web/page.js): one
// run of the program, from the main menu to its end, and the code page for
// the keyboard.
#include <emscripten.h>

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "platform/edition_exit.h"
#include "platform/kamenicky.h"
#include "shell/program.h"
#include "web/page_pixels.h"
#include "web/web_console.h"
#include "web/web_files.h"

extern "C" {

// Runs the program once; returns its exit status (1 after menu item C, the
// DOS error number after a runtime error). The page starts it again for
// "Spustiť znova".
EMSCRIPTEN_KEEPALIVE int vlnoskop_run() {
  vlnoskop::WebConsole console;
  int status = 0;
  try {
    status = vlnoskop::RunProgram(console);
  } catch (...) {
    // Said on the page as the other editions say it, with the same status.
    const vlnoskop::ExitReport report =
        vlnoskop::ExitReportOf(std::current_exception(), "vlnoskop");
    std::string_view line = report.message;
    if (line.ends_with('\n')) line.remove_suffix(1);
    vlnoskop::ShowRunEndReport(console.Screen(), line);
    status = report.status;
  }
  console.Present(/*settled=*/true);
  return status;
}

// The Unicode character of a Kamenický byte, from which the page makes its
// keyboard's table.
EMSCRIPTEN_KEEPALIVE std::uint32_t vlnoskop_unicode_of(int byte) {
  return static_cast<std::uint32_t>(vlnoskop::KamToUnicode(static_cast<std::uint8_t>(byte & 0xFF)));
}

// A results file kept by the page from an earlier visit: the page writes
// its bytes into the room (`size` bytes), then names it.
EMSCRIPTEN_KEEPALIVE std::uint8_t* vlnoskop_stored_file_room(int size) {
  return vlnoskop::StoredFileRoom(static_cast<std::size_t>(size > 0 ? size : 0));
}
EMSCRIPTEN_KEEPALIVE void vlnoskop_keep_stored_file(const char* utf8_name) {
  vlnoskop::KeepStoredFile(utf8_name);
}

// The delete button of the page's list: 1 if the file is gone, 0 if the
// program is still writing it.
EMSCRIPTEN_KEEPALIVE int vlnoskop_delete_file(const char* utf8_name) {
  return vlnoskop::DeleteResultsFile(utf8_name) ? 1 : 0;
}

}  // extern "C"
