/*
 * Runs the loop that asks for a results file's name and tries to create the file at once. It
 * leaves the loop only with a file that was created. An empty answer asks again without trying; a
 * failure is turned into a sentence by its cause and shown below the question, which is then put
 * again. The screen is drawn at fixed rows, so the order of wiping and writing matters.
 */
#include "ui/results_file_name.h"

#include <string_view>

#include "platform/kamenicky.h"
#include "platform/texts.h"
#include "ui/conventions.h"

namespace vlnoskop {

namespace {

constexpr std::size_t kFileNameChars = 255;
constexpr int kQuestionRow = 13;
constexpr int kCauseRow = 15;

// Why a name could not be made into a file, as the user is told it.
std::string_view CreateFailureText(FileCause cause) {
  switch (cause) {
    case FileCause::kMissingFolder:
    // When creating, a missing file can only mean that the path to it is missing, so both causes
    // share one sentence.
    case FileCause::kMissingFile:
      return Tr("Súbor sa nedá vytvoriť: priečinok neexistuje."_kam);
    case FileCause::kNoRight:
      return Tr("Súbor sa nedá vytvoriť: nemáš právo zapisovať."_kam);
    case FileCause::kNoNewFiles:
      return Tr("Súbor sa nedá vytvoriť: v tomto priečinku sa súbory vytvárať nedajú."_kam);
    case FileCause::kReadOnly:
      return Tr("Súbor sa nedá vytvoriť: disk je len na čítanie."_kam);
    case FileCause::kIsFolder:
      return Tr("Súbor sa nedá vytvoriť: je to priečinok."_kam);
    case FileCause::kNotRegularFile:
      return Tr("Súbor sa nedá vytvoriť: nie je to obyčajný súbor."_kam);
    case FileCause::kDiskFull:
      return Tr("Súbor sa nedá vytvoriť: disk je plný."_kam);
    case FileCause::kNameTooLong:
      return Tr("Súbor sa nedá vytvoriť: meno je príliš dlhé."_kam);
    case FileCause::kTooManyOpen:
      return Tr("Súbor sa nedá vytvoriť: je otvorených priveľa súborov."_kam);
    // Causes without a sentence of their own are listed rather than left to a default, and fall to
    // the general sentence after the switch.
    case FileCause::kNone:
    case FileCause::kNotOpen:
    case FileCause::kOther:
      break;
  }
  return Tr("Súbor sa nedá vytvoriť."_kam);
}

// The rows from the question's down to the one above the cursor: a long
// name runs on over several rows.
void WipeQuestion(TextScreen& s) {
  // With the cursor on row 16 after a long name, rows 13 to 15 are wiped; with it still on row 13,
  // that row alone is.
  const int last = s.WhereY() > kQuestionRow ? s.WhereY() - 1 : kQuestionRow;
  for (int row = kQuestionRow; row <= last; ++row) {
    s.GotoXY(1, row);
    s.Write(Blanks(TextScreen::kCols));
  }
}

}  // namespace

std::string AskResultsFileName(Console& console, ResultsFile& file, std::string_view opening) {
  TextScreen& s = console.Screen();
  for (;;) {
    s.GotoXY(1, kQuestionRow);
    s.Write(Blanks(23));
    s.Write(TrField("Napíš meno súboru :  "_kam));
    std::string name = console.ReadLine(kFileNameChars);
    if (name.empty()) {
      // Only the question's row is wiped here, so a cause shown from an earlier try stays
      // readable.
      s.GotoXY(1, kQuestionRow);
      s.Write(Blanks(69));
      continue;
    }
    const FileError error = file.TryCreate(console.FileSystem(), name, opening);
    if (!error.Failed()) return name;
    // This must come before the cause is written: a long name may have run over row 15, and wiping
    // later would erase the message.
    WipeQuestion(s);
    const std::string_view text = CreateFailureText(error.cause);
    s.GotoXY(1, kCauseRow);
    // The full row is blanked first, since a shorter cause would leave the ends of a longer one
    // beside it.
    s.Write(Blanks(TextScreen::kCols));
    s.GotoXY(1, kCauseRow);
    // The text is in a one-byte code page, so its size is its width in columns: 23 bytes on 80
    // columns get (80 - 23) / 2 = 28 blanks.
    s.Write(Blanks((TextScreen::kCols - static_cast<int>(text.size())) / 2));
    s.Write(text);
    Beep(console);
  }
}

}  // namespace vlnoskop
