#include "platform/memory_files.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/runtime_error.h"

namespace vlnoskop {
namespace {

constexpr FileError kDiskFull{dos_error::kDiskWriteError, FileCause::kDiskFull};

TEST(MemoryFiles, KeepsEveryFileOfTheRunByNameInTheOrderMade) {
  MemoryFiles files;
  // "b.txt" comes twice: the second Create empties the file but keeps its first place, so the list
  // has two entries and not three.
  for (const char* name : {"b.txt", "a/c.txt", "b.txt"}) {
    const Files::Opened opened = files.Create(name);
    ASSERT_FALSE(opened.error.Failed());
    files.Write(opened.handle, std::string("v ") + name);
    files.Close(opened.handle);
  }
  ASSERT_EQ(files.List().size(), 2u);
  EXPECT_EQ(files.List()[0].name, "b.txt");
  EXPECT_EQ(files.List()[0].bytes, "v b.txt") << "made again: emptied, then written";
  EXPECT_EQ(files.List()[1].name, "a/c.txt");
  const Files::Opened again = files.Append("a/c.txt");
  // "v a/c.txt" is 9 bytes long; the length tells where the appended bytes will start.
  EXPECT_EQ(again.length, 9u);
  files.Write(again.handle, "!");
  files.Close(again.handle);
  EXPECT_EQ(files.Contents("a/c.txt"), "v a/c.txt!");
  EXPECT_EQ(files.Contents("x"), std::nullopt);
}

// A reader of the list (the web page's file list) tells a file that changed
// from one that did not by its change mark alone, without a copy of it: every
// way the bytes can change moves the mark on, and nothing else does.
TEST(MemoryFiles, EveryChangeOfTheBytesAndNothingElseMovesTheChangeMark) {
  MemoryFiles files;
  const auto mark = [&] { return files.List().at(0).change; };
  const Files::Opened made = files.Create("r.txt");
  const auto created = mark();
  files.Write(made.handle, "abc");
  const auto written = mark();
  EXPECT_GT(written, created);
  files.Close(made.handle);
  const Files::Opened again = files.Append("r.txt");
  files.Contents("r.txt");
  EXPECT_EQ(mark(), written) << "closing, opening to append and reading change nothing";
  files.Close(again.handle);
  files.FailAt(FileOperation::kClose, 3, kDiskFull);
  files.FailAt(FileOperation::kClose, 4, kDiskFull);
  files.CloseKeeping(files.Append("r.txt").handle, 1);
  const auto cut = mark();
  EXPECT_GT(cut, written);
  files.CloseKeeping(files.Append("r.txt").handle, 5);
  EXPECT_EQ(mark(), cut) << "a cut past the end changes nothing";
  files.Create("r.txt");
  EXPECT_GT(mark(), cut) << "made again: emptied, even to the same length later";
  files.Create("other.txt");
  EXPECT_NE(files.List().at(1).change, mark()) << "marks are never shared by two files";
}

// A reader that kept a file's first bytes (the web page's storage) takes
// only those after them as long as the shortening mark stays: a write, a
// close and an append leave it, emptying and cutting back move it.
TEST(MemoryFiles, OnlyEmptyingOrCuttingBackMovesTheShorteningMark) {
  MemoryFiles files;
  const auto shortened = [&] { return files.List().at(0).shortened; };
  const Files::Opened made = files.Create("r.txt");
  const auto created = shortened();
  EXPECT_EQ(created, files.List().at(0).change);
  files.Write(made.handle, "abc");
  files.Close(made.handle);
  const Files::Opened again = files.Append("r.txt");
  files.Write(again.handle, "de");
  files.Close(again.handle);
  EXPECT_EQ(shortened(), created) << "writes and appends only add";
  // Cut back by a close that fails (the only way a file shortens).
  files.FailAt(FileOperation::kClose, 3, kDiskFull);
  files.FailAt(FileOperation::kClose, 4, kDiskFull);
  files.CloseKeeping(files.Append("r.txt").handle, 9);
  EXPECT_EQ(shortened(), created) << "a cut past the end changes nothing";
  files.CloseKeeping(files.Append("r.txt").handle, 4);
  const auto cut = shortened();
  EXPECT_GT(cut, created);
  EXPECT_EQ(files.Contents("r.txt"), "abcd");
  files.Create("r.txt");
  EXPECT_GT(shortened(), cut) << "made again: emptied";
}

TEST(MemoryFiles, AppendNeverCreatesAndARemovedFileStaysGone) {
  MemoryFiles files;
  EXPECT_EQ(files.Append("nie.txt").error,
            (FileError{dos_error::kFileNotFound, FileCause::kMissingFile}));
  const Files::Opened opened = files.Create("v.txt");
  // The handle is still open here: removing the name does not wait for it, and the write that
  // follows must fail instead of making the file again.
  files.Remove("v.txt");
  EXPECT_EQ(files.Write(opened.handle, "do prazdna"),
            (FileError{dos_error::kFileNotFound, FileCause::kMissingFile}))
      << "nothing is taken for a file that is gone";
  files.Close(opened.handle);
  EXPECT_TRUE(files.List().empty());
  EXPECT_EQ(files.Append("v.txt").error.dos_error, dos_error::kFileNotFound);
}

// A file is being written while any handle is open on it: the web page
// labels it so and asks before the page is left.
TEST(MemoryFiles, AFileIsOpenUntilItsLastHandleIsClosed) {
  MemoryFiles files;
  const Files::Opened first = files.Create("v.txt");
  EXPECT_TRUE(files.IsOpen("v.txt"));
  EXPECT_FALSE(files.IsOpen("ine.txt"));
  // Two handles on one file: closing the first must not mark the file as closed.
  const Files::Opened second = files.Append("v.txt");
  files.Close(first.handle);
  EXPECT_TRUE(files.IsOpen("v.txt")) << "the appending handle is still open";
  files.Close(second.handle);
  EXPECT_FALSE(files.IsOpen("v.txt"));
  const Files::Opened third = files.Append("v.txt");
  files.Remove("v.txt");
  EXPECT_FALSE(files.IsOpen("v.txt")) << "a removed file is written by no one";
  files.Close(third.handle);
}

TEST(MemoryFiles, TheNthOperationOfAKindFailsAsPlanned) {
  MemoryFiles files;
  files.FailAt(FileOperation::kWrite, 2, kDiskFull);
  files.FailAt(FileOperation::kClose, 2, FileError{dos_error::kDiskWriteError, FileCause::kOther});
  const Files::Opened opened = files.Create("v.txt");
  EXPECT_FALSE(files.Write(opened.handle, "1").Failed());
  EXPECT_EQ(files.Write(opened.handle, "2"), kDiskFull);
  EXPECT_FALSE(files.Write(opened.handle, "3").Failed());
  EXPECT_FALSE(files.Close(opened.handle).Failed());
  EXPECT_EQ(files.Contents("v.txt"), "13") << "the failed write left the file as it was";
  const Files::Opened second = files.Append("v.txt");
  EXPECT_TRUE(files.Close(second.handle).Failed());
  EXPECT_EQ(files.Write(second.handle, "x").dos_error, dos_error::kFileNotOpen)
      << "a failed close gives the handle up";
  EXPECT_EQ(files.Count(FileOperation::kWrite), 4);
  EXPECT_EQ(files.Count(FileOperation::kClose), 2);
}

// A failed close takes back what it was to complete from the file its handle
// wrote, and from no other: not from a file made again under that name
// after the one written was removed, nor on a close that succeeds.
TEST(MemoryFiles, AFailedCloseCutsBackOnlyTheFileItsHandleWrote) {
  MemoryFiles files;
  files.FailAt(FileOperation::kClose, 2, kDiskFull);
  files.FailAt(FileOperation::kClose, 4, kDiskFull);
  const Files::Opened kept = files.Create("v.txt");
  files.Write(kept.handle, "skupina");
  EXPECT_FALSE(files.CloseKeeping(kept.handle, 0).Failed());
  EXPECT_EQ(files.Contents("v.txt"), "skupina") << "a close that succeeds cuts nothing";
  const Files::Opened cut = files.Append("v.txt");
  files.Write(cut.handle, " a dalsia");
  EXPECT_EQ(files.CloseKeeping(cut.handle, 7), kDiskFull);
  EXPECT_EQ(files.Contents("v.txt"), "skupina");
  const Files::Opened gone = files.Append("v.txt");
  files.Write(gone.handle, "!");
  files.Remove("v.txt");
  const Files::Opened other = files.Create("v.txt");
  files.Write(other.handle, "iny subor");
  files.Close(other.handle);
  EXPECT_EQ(files.CloseKeeping(gone.handle, 0), kDiskFull);
  EXPECT_EQ(files.Contents("v.txt"), "iny subor");
}

}  // namespace
}  // namespace vlnoskop
