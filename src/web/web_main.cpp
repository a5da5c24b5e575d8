// The web edition's entry points, called by the page (src/web/page.js): one
// run of the program, from the main menu to its end, and the code page for
// the keyboard, and a paste handed over.
#include <emscripten.h>

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "platform/edition_exit.h"
#include "platform/kamenicky.h"
#include "platform/texts.h"
#include "shell/program.h"
#include "web/page_pixels.h"
#include "web/web_console.h"
#include "web/web_files.h"

namespace {

// The console of the run under way (the page offers its pastes to it).
vlnoskop::WebConsole* running_console = nullptr;

}  // namespace

extern "C" {

// Runs the program once; returns its exit status (1 after menu item C, the
// DOS error number after a runtime error). The page starts it again for
// "Spustiť znova".
EMSCRIPTEN_KEEPALIVE int vlnoskop_run() {
  vlnoskop::WebConsole console;
  running_console = &console;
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
  running_console = nullptr;
  return status;
}

// The language of the program's texts from now on, by its code ("sk", "cs",
// "en"); 0 (and Slovak) for a code the program lacks.
EMSCRIPTEN_KEEPALIVE int vlnoskop_set_language(const char* code) {
  const vlnoskop::Language language = vlnoskop::LanguageOfCode(code);
  vlnoskop::SetLanguage(language);
  return language < vlnoskop::LanguageCount() ? 1 : 0;
}

// The letters that answer the questions in the current language, for the
// keypad: yes, no, woman, man.
EMSCRIPTEN_KEEPALIVE const char* vlnoskop_answer_letters() {
  static char letters[5];
  letters[0] = vlnoskop::AnswerLetter(vlnoskop::Answer::kYes);
  letters[1] = vlnoskop::AnswerLetter(vlnoskop::Answer::kNo);
  letters[2] = vlnoskop::AnswerLetter(vlnoskop::Answer::kWoman);
  letters[3] = vlnoskop::AnswerLetter(vlnoskop::Answer::kMan);
  letters[4] = '\0';
  return letters;
}

// A paste, in Kamenický bytes, for the program under way; the page then
// gives the keys 0 and key::kPaste.
EMSCRIPTEN_KEEPALIVE void vlnoskop_offer_paste(const std::uint8_t* bytes, int length) {
  if (running_console == nullptr || bytes == nullptr || length <= 0) return;
  running_console->OfferPaste(
      std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length)));
}

// The Unicode character of a Kamenický byte, from which the page makes its
// keyboard's table.
EMSCRIPTEN_KEEPALIVE std::uint32_t vlnoskop_unicode_of(int byte) {
  return static_cast<std::uint32_t>(vlnoskop::KamToUnicode(static_cast<std::uint8_t>(byte & 0xFF)));
}

// A results file kept by the page from an earlier visit: the page writes
// its bytes into the room (`size` bytes), then names it, and says whether
// it was complete (0: the page was left while the program wrote it). The
// page also puts there a name that it hands to the calls below.
EMSCRIPTEN_KEEPALIVE std::uint8_t* vlnoskop_stored_file_room(int size) {
  return vlnoskop::StoredFileRoom(static_cast<std::size_t>(size > 0 ? size : 0));
}
EMSCRIPTEN_KEEPALIVE void vlnoskop_keep_stored_file(const char* utf8_name, int complete) {
  vlnoskop::KeepStoredFile(utf8_name, complete != 0);
}

// The bytes of a results file as they are now, for a download or the
// storage: where they start (0: no such file); their length follows from
// vlnoskop_file_data_size. Valid until the program runs on.
namespace {
int g_file_data_size = 0;
}  // namespace
EMSCRIPTEN_KEEPALIVE const char* vlnoskop_file_data(const char* utf8_name) {
  const std::string* bytes = vlnoskop::ResultsFileBytes(utf8_name);
  g_file_data_size = bytes != nullptr ? static_cast<int>(bytes->size()) : 0;
  return bytes != nullptr ? bytes->data() : nullptr;
}
EMSCRIPTEN_KEEPALIVE int vlnoskop_file_data_size() {
  return g_file_data_size;
}

// The delete button of the page's list: 1 if the file is gone, 0 if the
// program is still writing it.
EMSCRIPTEN_KEEPALIVE int vlnoskop_delete_file(const char* utf8_name) {
  return vlnoskop::DeleteResultsFile(utf8_name) ? 1 : 0;
}

}  // extern "C"
