#include "platform/results_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/kamenicky.h"
#include "platform/memory_files.h"
#include "platform/posix_files.h"
#include "platform/runtime_error.h"
#include "support/test_files.h"

namespace vlnoskop {
namespace {

// The error number of the RuntimeError that the action raises (0: none).
template <typename F>
int ErrorOf(F action, std::string* place = nullptr) {
  // Only a RuntimeError is turned into a number; any other exception passes through and fails the
  // test.
  try {
    action();
  } catch (const RuntimeError& e) {
    if (place) *place = e.Place();
    return e.Code();
  }
  // The place is left untouched here, so a caller's empty string stays empty when nothing was
  // raised.
  return 0;
}

constexpr FileError kDiskFull{dos_error::kDiskWriteError, FileCause::kDiskFull};

TEST(ResultsFile, CreateReplacesAndLinesEndInCrLfWithKamenickyBytes) {
  // The store is declared before the ResultsFile here and below, so it is destroyed after it:
  // Append and Close go on using the store given to Create.
  MemoryFiles files;
  const Files::Opened old = files.Create("out.txt");
  files.Write(old.handle, "old contents that must go");
  files.Close(old.handle);
  ResultsFile f;
  f.Create(files, "out.txt");
  f.WriteLn();
  f.Write("Žena"_kam);
  f.WriteLn(" :");
  f.Close();
  f.Append();
  f.WriteLn("ďalej"_kam);
  f.Close();
  // The expected text is cut after \x92 and \x83 because the letters e and a that follow are hex
  // digits and would be read as part of the escape.
  EXPECT_EQ(files.Contents("out.txt"),
            "\r\n\x92"
            "ena :\r\n\x83"
            "alej\r\n");
}

TEST(ResultsFile, NameTypedInKamenickyIsTheUtf8NameInStorage) {
  MemoryFiles files;
  ResultsFile f;
  f.Create(files, "výsledky.txt"_kam);
  f.Close();
  // The name goes in as Kamenicky bytes, and both the object and the store must give it back in
  // UTF-8.
  EXPECT_EQ(f.Path(), "výsledky.txt");
  ASSERT_EQ(files.List().size(), 1u);
  EXPECT_EQ(files.List()[0].name, "výsledky.txt");
}

// A group reaches the file whole, at its close or flush, in one write.
TEST(ResultsFile, AGroupReachesTheFileWholeWhenItIsComplete) {
  MemoryFiles files;
  ResultsFile f;
  f.Create(files, "g.txt");
  f.WriteLn("prvý"_kam);
  f.Write("druhý"_kam);
  // Create has already made the file, so it is there but empty while the two texts wait in the
  // group.
  EXPECT_EQ(files.Contents("g.txt"), "") << "nothing of an unfinished group";
  f.Flush();
  const std::string first = std::string("prvý"_kam) + "\r\n" + std::string("druhý"_kam);
  EXPECT_EQ(files.Contents("g.txt"), first);
  EXPECT_TRUE(f.IsOpen());
  f.WriteLn();
  f.Close();
  f.Append();
  f.WriteLn("tretí"_kam);
  EXPECT_EQ(files.Contents("g.txt"), first + "\r\n");
  f.Close();
  // The three writes are the flush, the close that adds only the line end, and the close after the
  // third text. One write per group, however many calls filled it.
  EXPECT_EQ(files.Count(FileOperation::kWrite), 3);
  f.Append();
  f.Close();
  EXPECT_EQ(files.Count(FileOperation::kWrite), 3) << "an empty group writes nothing";
}

TEST(ResultsFile, FailuresCarryTheDosErrorNumberAndPlace) {
  struct Case {
    FileOperation failing;
    int code;
    std::string place;
  };
  const Case cases[] = {
      {FileOperation::kCreate, dos_error::kPathNotFound, "ResultsFile.Create"},
      {FileOperation::kAppend, dos_error::kFileNotFound, "ResultsFile.Append"},
      {FileOperation::kWrite, dos_error::kDiskWriteError, "ResultsFile.Close"},
      {FileOperation::kClose, dos_error::kDiskWriteError, "ResultsFile.Close"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.place);
    MemoryFiles files;
    // The first call of the chosen operation fails. For kWrite that is in the last Close, since
    // the first Close has an empty group and writes nothing; the place is therefore the Close that
    // handed the group over, not the WriteLn that filled it.
    files.FailAt(c.failing, 1, FileError{c.code, FileCause::kOther});
    ResultsFile f;
    std::string place;
    const int code = ErrorOf(
        [&] {
          f.Create(files, "f.txt");
          f.Close();
          f.Append();
          f.WriteLn("x");
          f.Close();
        },
        &place);
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(place, c.place);
    EXPECT_FALSE(f.IsOpen());
  }
  // An object that was never created answers 103, the DOS number for a file not open, to Write,
  // Close and Flush. Append differs: it looks for a file to reopen, and so gives 2, file not
  // found.
  EXPECT_EQ(ErrorOf([&] {
              ResultsFile g;
              g.Write("x");
            }),
            103);
  EXPECT_EQ(ErrorOf([&] {
              ResultsFile g;
              g.Close();
            }),
            103);
  EXPECT_EQ(ErrorOf([&] {
              ResultsFile g;
              g.Flush();
            }),
            103);
  EXPECT_EQ(ErrorOf([&] {
              ResultsFile g;
              g.Append();
            }),
            2)
      << "nothing was created";
}

TEST(ResultsFile, AFailedCreateIsReturnedByTryCreateAndNothingIsOpen) {
  MemoryFiles files;
  files.FailAt(FileOperation::kCreate, 1,
               FileError{dos_error::kAccessDenied, FileCause::kIsFolder});
  ResultsFile f;
  EXPECT_EQ(f.TryCreate(files, "x"), (FileError{dos_error::kAccessDenied, FileCause::kIsFolder}));
  EXPECT_FALSE(f.IsOpen());
  // Only the first create was set to fail, so the same object can be used again after a failed
  // try.
  EXPECT_FALSE(f.TryCreate(files, "y").Failed());
  EXPECT_TRUE(f.IsOpen());
}

// After a failed write or close the file holds the groups before; a failed
// flush keeps nothing of its group either.
TEST(ResultsFile, AFailedGroupLeavesTheFileAsItWasBeforeTheGroup) {
  for (const FileOperation failing : {FileOperation::kWrite, FileOperation::kClose}) {
    SCOPED_TRACE(static_cast<int>(failing));
    MemoryFiles files;
    ResultsFile f;
    f.Create(files, "v.txt");
    f.WriteLn("prvá skupina"_kam);
    f.Close();
    const std::string first_group = *files.Contents("v.txt");
    // Calls are counted from the start of the store, so the next one is the count so far plus one:
    // after one write, the second is made to fail.
    files.FailAt(failing, files.Count(failing) + 1, kDiskFull);
    f.Append();
    // A group of 1000 lines of 79 characters and a line end, 81,000 bytes, so that a partly kept
    // group would show.
    for (int i = 0; i < 1000; ++i) f.WriteLn(std::string(79, 'x'));
    std::string place;
    EXPECT_EQ(ErrorOf([&] { f.Close(); }, &place), dos_error::kDiskWriteError);
    EXPECT_EQ(place, "ResultsFile.Close");
    EXPECT_FALSE(f.IsOpen());
    // This holds for kClose too, where no write was made to fail: the group counts as kept only
    // when the close succeeds.
    EXPECT_EQ(files.Contents("v.txt"), first_group);
  }
  MemoryFiles files;
  files.FailAt(FileOperation::kWrite, 1, kDiskFull);
  ResultsFile f;
  f.Create(files, "v.txt");
  f.WriteLn("súhrn"_kam);
  std::string place;
  EXPECT_EQ(ErrorOf([&] { f.Flush(); }, &place), dos_error::kDiskWriteError);
  // A failed flush names Write as its place, not Flush, and leaves the file closed.
  EXPECT_EQ(place, "ResultsFile.Write");
  EXPECT_FALSE(f.IsOpen());
  EXPECT_EQ(files.Contents("v.txt"), "");
}

// A failed close takes its group back, so the file ends where the groups
// before it end: a later append finds it as this run left it and adds to it.
TEST(ResultsFile, AFileCutBackByAFailedCloseTakesTheNextGroup) {
  MemoryFiles files;
  ResultsFile f;
  f.Create(files, "n.txt");
  f.WriteLn("prvá"_kam);
  f.Close();
  files.FailAt(FileOperation::kClose, files.Count(FileOperation::kClose) + 1, kDiskFull);
  f.Append();
  f.WriteLn("stratená"_kam);
  EXPECT_EQ(ErrorOf([&] { f.Close(); }), dos_error::kDiskWriteError);
  ASSERT_EQ(ErrorOf([&] { f.Append(); }), 0);
  f.WriteLn("ďalšia"_kam);
  EXPECT_EQ(ErrorOf([&] { f.Close(); }), 0);
  EXPECT_EQ(files.Contents("n.txt"),
            std::string("prvá"_kam) + "\r\n" + std::string("ďalšia"_kam) + "\r\n");
}

// The opening bytes are written with the create and are whole once it has
// succeeded: a close that fails before any group follows them (the first
// page's reopen) takes nothing back, whatever the failure. This is the whole
// program's "ax3x5\r\r\raa5\r" with the first close failing.
TEST(ResultsFile, AFailedCloseKeepsTheOpeningWrittenWithTheCreate) {
  const FileError failures[] = {kDiskFull, {dos_error::kDiskWriteError, FileCause::kOther}};
  for (const FileError& failure : failures) {
    SCOPED_TRACE(static_cast<int>(failure.cause));
    MemoryFiles files;
    files.FailAt(FileOperation::kClose, 1, failure);
    ResultsFile f;
    ASSERT_FALSE(f.TryCreate(files, "5", "\r\n").Failed());
    std::string place;
    EXPECT_EQ(ErrorOf([&] { f.Close(); }, &place), dos_error::kDiskWriteError);
    EXPECT_EQ(place, "ResultsFile.Close");
    EXPECT_EQ(files.Contents("5"), "\r\n");
    EXPECT_FALSE(f.IsOpen());
  }
}

// A process ending in the middle of a group leaves none of it.
TEST(ResultsFile, AnUnfinishedGroupIsDroppedWhenTheFileGoesAway) {
  MemoryFiles files;
  {
    // The inner block ends the ResultsFile while the store lives on, so the store can still be
    // read after the destructor has run. The destructor must not write the open group.
    ResultsFile f;
    f.Create(files, "d.txt");
    f.WriteLn("hotové"_kam);
    f.Flush();
    f.WriteLn("rozpísané"_kam);
  }
  EXPECT_EQ(files.Contents("d.txt"), std::string("hotové"_kam) + "\r\n");
}

TEST(ResultsFile, AFileDeletedBetweenGroupsIsNotMadeAgain) {
  MemoryFiles files;
  ResultsFile f;
  f.Create(files, "z.txt");
  f.WriteLn("strana 1");
  f.Close();
  files.Remove("z.txt");
  std::string place;
  // Append must fail and not create the file; otherwise the results would go on without their
  // first page.
  EXPECT_EQ(ErrorOf([&] { f.Append(); }, &place), dos_error::kFileNotFound);
  EXPECT_EQ(place, "ResultsFile.Append");
  EXPECT_TRUE(files.List().empty());
}

TEST(ResultsFile, ANameThatCameToMeanAnotherFileTakesNothing) {
  // After page 1 someone puts a link to another file, or another file, in
  // the place of the results file: the reopen is error 2, as for a deleted
  // file, and nothing reaches that other file.
  struct Case {
    const char* what;
    void (*replace)(const std::string& name, const std::string& other);
  };
  const Case cases[] = {
      {"a link",
       [](const std::string& name, const std::string& other) {
         // The name must be free before a link can be made there; the rename below replaces the
         // old file by itself.
         std::filesystem::remove(name);
         std::filesystem::create_symlink(other, name);
       }},
      {"another file", [](const std::string& name,
                          const std::string& other) { std::filesystem::rename(other, name); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempFolder folder;
    const std::string name = folder.File("vysledky.txt");
    const std::string other = folder.File("ine.txt");
    std::ofstream(other, std::ios::binary) << "someone else's\r\n";
    PosixFiles files;
    ResultsFile f;
    f.Create(files, name);
    f.WriteLn("strana 1");
    f.Close();
    c.replace(name, other);
    // Reading follows the link, so in both cases these are the bytes of the other file.
    const std::string before = testing::ReadBytes(name);
    std::string place;
    // The name exists and can be opened, yet the answer is file not found: having the same name is
    // not enough for Append to take a file.
    EXPECT_EQ(ErrorOf([&] { f.Append(); }, &place), dos_error::kFileNotFound);
    EXPECT_EQ(place, "ResultsFile.Append");
    EXPECT_FALSE(f.IsOpen());
    EXPECT_EQ(testing::ReadBytes(name), before) << "written to the other file";
  }
  // The same file reopened is taken, of course.
  testing::TempFolder folder;
  PosixFiles files;
  ResultsFile f;
  f.Create(files, folder.File("v.txt"));
  f.WriteLn("1");
  f.Close();
  f.Append();
  f.WriteLn("2");
  f.Close();
  EXPECT_EQ(testing::ReadBytes(folder.File("v.txt")), "1\r\n2\r\n");
}

// Another writer at the file between two groups: a second run that creates
// the same name and writes its own file, a truncate, an append. Whether the
// next group comes at a reopen or through the file kept open after a
// flush, it is error 2, nothing of it is written, and the other writer's
// bytes stay as they are.
TEST(ResultsFile, AFileAnotherWriterHasBeenAtTakesNothingMore) {
  struct Way {
    const char* what;
    void (*meddle)(PosixFiles& files, const std::string& name);
  };
  const Way ways[] = {
      {"a second run",
       [](PosixFiles& files, const std::string& name) {
         ResultsFile second;
         ASSERT_FALSE(second.TryCreate(files, name, "\r\n").Failed());
         second.Close();
         second.Append();
         second.WriteLn("druhy beh");
         second.Close();
       }},
      {"emptied",
       [](PosixFiles&, const std::string& name) { std::filesystem::resize_file(name, 0); }},
      {"cut",
       [](PosixFiles&, const std::string& name) {
         std::filesystem::resize_file(name, std::filesystem::file_size(name) - 1);
       }},
      {"appended to",
       [](PosixFiles&, const std::string& name) {
         std::ofstream(name, std::ios::binary | std::ios::app) << "X\n";
       }},
  };
  for (const bool kept_open : {false, true}) {
    for (const Way& way : ways) {
      SCOPED_TRACE(std::string(way.what) + (kept_open ? ", file kept open" : ", at the reopen"));
      testing::TempFolder folder;
      const std::string name = folder.File("vysledky.txt");
      PosixFiles files;
      ResultsFile first;
      ASSERT_FALSE(first.TryCreate(files, name, "\r\n").Failed());
      first.Close();
      first.Append();
      first.WriteLn("strana 1");
      first.Flush();
      if (!kept_open) first.Close();
      way.meddle(files, name);
      const std::string theirs = testing::ReadBytes(name);
      std::string place;
      const int code = ErrorOf(
          [&] {
            if (!kept_open) first.Append();
            first.WriteLn("strana 2");
            first.Close();
          },
          &place);
      EXPECT_EQ(code, dos_error::kFileNotFound);
      EXPECT_EQ(place, kept_open ? "ResultsFile.Close" : "ResultsFile.Append");
      EXPECT_FALSE(first.IsOpen());
      EXPECT_EQ(testing::ReadBytes(name), theirs);
    }
  }
}

// Two runs in memory, as the web page could have them: the same rule.
TEST(ResultsFile, TwoWritersOfOneNameInMemoryMixNothing) {
  MemoryFiles files;
  ResultsFile first;
  ResultsFile second;
  first.Create(files, "v.txt");
  first.WriteLn("prvy");
  first.Flush();
  second.Create(files, "v.txt");
  second.WriteLn("druhy");
  second.Close();
  EXPECT_EQ(ErrorOf([&] { first.Close(); }), 0) << "an empty group writes nothing";
  EXPECT_EQ(ErrorOf([&] { first.Append(); }), dos_error::kFileNotFound);
  EXPECT_EQ(files.Contents("v.txt"), "druhy\r\n");
}

TEST(RuntimeError, ReportHasTheDosForm) {
  EXPECT_EQ(RuntimeError(5, "ResultsFile.Create").Report(),
            "Runtime error 5 at ResultsFile.Create.");
}

}  // namespace
}  // namespace vlnoskop
