/*
 * Runs the question for the results file's name on a scripted console, whose disk can be told to
 * fail. A name is accepted by creating the file: success returns the name and leaves the
 * ResultsFile open, while a refusal wipes the name from row 13, puts the cause on row 15, beeps
 * and asks again. When the scripted keys run out, KeysExhausted ends the call, which lets a test
 * look at the screen as it stands at the repeated question.
 */
#include "ui/results_file_name.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/kamenicky.h"
#include "platform/runtime_error.h"
#include "platform/scripted_console.h"

namespace vlnoskop {
namespace {

// The width is counted in Kamenicky bytes, one for each screen cell, because accented letters take
// two bytes in UTF-8. "Súbor sa nedá vytvoriť." has 23 cells, so (80 - 23) / 2 gives 28 blanks;
// its 26 UTF-8 bytes would give 27.
std::string Centred(const std::string& utf8) {
  const int width = static_cast<int>(Utf8ToKam(utf8).size());
  return std::string(static_cast<std::size_t>((80 - width) / 2), ' ') + utf8;
}

TEST(AskResultsFileName, AnEmptyNameWipesTheRowAndAsksAgain) {
  ScriptedConsole console("\r\rab\r");
  console.Screen().GotoXY(1, 13);
  // Old text in columns 1 to 75. Wiping 69 columns leaves the last six x, and the expected row
  // adds up the same way: 23 blanks, 19 cells of question, 2 blanks, "ab", 23 blanks, then the x.
  console.Screen().Write(std::string(75, 'x'));
  ResultsFile file;
  EXPECT_EQ(AskResultsFileName(console, file), "ab");
  // the row's old text beyond the 69 wiped columns stays
  EXPECT_EQ(console.Screen().RowText(13),
            "                       Napíš meno súboru :  ab" + std::string(23, ' ') + "xxxxxx");
  EXPECT_EQ(console.BeepCount(), 0) << "the caller beeps";
  EXPECT_EQ(console.KeysLeft(), 0u);
  EXPECT_TRUE(file.IsOpen());
  EXPECT_EQ(console.Disk().Contents("ab"), "");
}

TEST(AskResultsFileName, ARefusedNameIsSaidWithItsCauseAndAskedAgain) {
  // The sentence follows the cause, not the DOS code: kAccessDenied stands here with five causes
  // and five sentences. kOther gives the bare sentence with no cause.
  struct Case {
    FileError error;
    std::string said;
  };
  const Case cases[] = {
      {{dos_error::kPathNotFound, FileCause::kMissingFolder},
       "Súbor sa nedá vytvoriť: priečinok neexistuje."},
      {{dos_error::kAccessDenied, FileCause::kNoRight},
       "Súbor sa nedá vytvoriť: nemáš právo zapisovať."},
      {{dos_error::kAccessDenied, FileCause::kNoNewFiles},
       "Súbor sa nedá vytvoriť: v tomto priečinku sa súbory vytvárať nedajú."},
      {{dos_error::kAccessDenied, FileCause::kReadOnly},
       "Súbor sa nedá vytvoriť: disk je len na čítanie."},
      {{dos_error::kAccessDenied, FileCause::kIsFolder},
       "Súbor sa nedá vytvoriť: je to priečinok."},
      {{dos_error::kAccessDenied, FileCause::kNotRegularFile},
       "Súbor sa nedá vytvoriť: nie je to obyčajný súbor."},
      {{dos_error::kDiskWriteError, FileCause::kDiskFull}, "Súbor sa nedá vytvoriť: disk je plný."},
      {{dos_error::kPathNotFound, FileCause::kNameTooLong},
       "Súbor sa nedá vytvoriť: meno je príliš dlhé."},
      {{dos_error::kTooManyOpenFiles, FileCause::kTooManyOpen},
       "Súbor sa nedá vytvoriť: je otvorených priveľa súborov."},
      {{dos_error::kDiskWriteError, FileCause::kOther}, "Súbor sa nedá vytvoriť."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    // Stopped at the question asked again.
    ScriptedConsole refused("zly.txt\r");
    // Fails the first create and no later one, so the same setting in the second half of the loop
    // lets "dobry.txt" through.
    refused.Disk().FailAt(FileOperation::kCreate, 1, c.error);
    ResultsFile file;
    EXPECT_THROW(AskResultsFileName(refused, file), KeysExhausted);
    const TextScreen& s = refused.Screen();
    EXPECT_EQ(s.RowText(13), std::string(23, ' ') + "Napíš meno súboru :") << "the name wiped";
    EXPECT_EQ(s.RowText(14), "");
    EXPECT_EQ(s.RowText(15), Centred(c.said));
    // The 23 blanks, the question's 19 cells and 2 more blanks fill 44 columns, so the answer
    // starts in column 45 again.
    EXPECT_EQ(s.WhereX(), 45);
    EXPECT_EQ(s.WhereY(), 13);
    EXPECT_EQ(refused.BeepCount(), 1);
    EXPECT_FALSE(file.IsOpen());

    // The next name is made.
    ScriptedConsole console("zly.txt\rdobry.txt\r");
    console.Disk().FailAt(FileOperation::kCreate, 1, c.error);
    ResultsFile made;
    EXPECT_EQ(AskResultsFileName(console, made), "dobry.txt");
    EXPECT_TRUE(made.IsOpen());
    EXPECT_EQ(console.Disk().Contents("dobry.txt"), "");
    // nullopt means there is no such file, unlike "", which is an empty file.
    EXPECT_EQ(console.Disk().Contents("zly.txt"), std::nullopt);
    EXPECT_EQ(console.Screen().RowText(15), Centred(c.said)) << "said until the name is made";
  }
}

// The file's opening bytes are written with the create: a disk that cannot
// take them refuses the name, not the first group later in the run.
TEST(AskResultsFileName, ADiskFullForTheOpeningBytesIsSaidAndAskedAgain) {
  const std::string said = "Súbor sa nedá vytvoriť: disk je plný.";
  ScriptedConsole console("plny.txt\rdobry.txt\r");
  // Here the create succeeds and the write after it fails, so "plny.txt" already exists when the
  // name is refused and has to be removed again.
  console.Disk().FailAt(FileOperation::kWrite, 1,
                        FileError{dos_error::kDiskWriteError, FileCause::kDiskFull});
  ResultsFile file;
  EXPECT_EQ(AskResultsFileName(console, file, "\r\n"), "dobry.txt");
  EXPECT_EQ(console.Screen().RowText(15), Centred(said));
  EXPECT_EQ(console.BeepCount(), 1);
  EXPECT_EQ(console.Disk().Contents("plny.txt"), std::nullopt) << "the empty file was left";
  EXPECT_EQ(console.Disk().Contents("dobry.txt"), "\r\n") << "on disk before any group";
  EXPECT_TRUE(file.IsOpen());
  file.WriteLn("strana");
  file.Close();
  EXPECT_EQ(console.Disk().Contents("dobry.txt"), "\r\nstrana\r\n");
}

TEST(AskResultsFileName, ARefusedLongNameIsWipedOverAllItsRows) {
  // From column 45 the name takes 36 cells of row 13, all of rows 14 and 15, and 54 cells of row
  // 16. It covers the row of the message too, so the wiping has to come before the cause is
  // written; otherwise letters would remain around it or the message would be lost.
  const std::string name(250, 'n');  // rows 13 to 16 with the question
  ScriptedConsole console(name + "\r");
  console.Disk().FailAt(FileOperation::kCreate, 1,
                        FileError{dos_error::kPathNotFound, FileCause::kNameTooLong});
  ResultsFile file;
  EXPECT_THROW(AskResultsFileName(console, file), KeysExhausted);
  const TextScreen& s = console.Screen();
  EXPECT_EQ(s.RowText(13), std::string(23, ' ') + "Napíš meno súboru :");
  EXPECT_EQ(s.RowText(14), "");
  EXPECT_EQ(s.RowText(15), Centred("Súbor sa nedá vytvoriť: meno je príliš dlhé."));
  EXPECT_EQ(s.RowText(16), "");
  EXPECT_EQ(s.RowText(17), "");
}

}  // namespace
}  // namespace vlnoskop
