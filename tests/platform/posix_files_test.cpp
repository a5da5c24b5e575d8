/*
 * Runs the file layer against the real file system and compares each refusal with an expected
 * error number and cause. A create or append yields a handle, writes and a close go through that
 * handle, and the outcome is then read back by name, past the layer under test. Ordinary files
 * live in temporary folders, while /proc, /dev/null and /dev/full supply behaviour a plain folder
 * cannot. Some tests change state of the whole process, such as the current folder or the
 * file-size limit, and put it back before they check results.
 */
#include "platform/posix_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/runtime_error.h"
#include "support/file_size_limit.h"
#include "support/test_files.h"

namespace vlnoskop {
namespace {

namespace fs = std::filesystem;
using testing::FileSizeLimit;
using testing::ReadBytes;
using testing::TempFolder;

// Takes one file through create, write and close, then rereads it by name. The checks are EXPECT
// because gtest's ASSERT returns without a value and so cannot stand in a function returning a
// string; after a failure the remaining steps still run. Callers that only need the file to exist
// ignore the result.
std::string Written(PosixFiles& files, const std::string& name, const std::string& bytes) {
  const Files::Opened opened = files.Create(name);
  EXPECT_FALSE(opened.error.Failed()) << name;
  EXPECT_FALSE(files.Write(opened.handle, bytes).Failed());
  EXPECT_FALSE(files.Close(opened.handle).Failed());
  return ReadBytes(name);
}

// The second text is shorter than the first (6 bytes after 18), so a create that overwrote without
// emptying would leave the old tail behind. The append then reports length 6, the offset at which
// its first byte lands.
TEST(PosixFiles, CreateReplacesAndAppendContinuesAtTheEnd) {
  TempFolder folder;
  PosixFiles files;
  const std::string name = folder.File("v.txt");
  EXPECT_EQ(Written(files, name, "stary obsah, dlhsi"), "stary obsah, dlhsi");
  EXPECT_EQ(Written(files, name, "novy\r\n"), "novy\r\n");
  const Files::Opened opened = files.Append(name);
  ASSERT_FALSE(opened.error.Failed());
  EXPECT_EQ(opened.length, 6u);
  EXPECT_FALSE(files.Write(opened.handle, "dalsi\r\n").Failed());
  EXPECT_FALSE(files.Close(opened.handle).Failed());
  EXPECT_EQ(ReadBytes(name), "novy\r\ndalsi\r\n");
}

// Names that can never be a results file are refused at once, without
// waiting for anything: a FIFO with or without a reader, a socket, a folder.
TEST(PosixFiles, WhatIsNotARegularFileIsRefusedWithoutBlocking) {
  // A plain open of a FIFO for writing waits until a reader comes, so a create that opened it that
  // way would hang this test instead of failing it.
  TempFolder folder;
  const std::string fifo = folder.File("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string socket_name = folder.File("socket");
  const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(sock, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // Strictly less, because strcpy also writes the terminating zero. A very long temporary path
  // stops the test here.
  ASSERT_LT(socket_name.size(), sizeof address.sun_path);
  std::strcpy(address.sun_path, socket_name.c_str());
  ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  fs::create_directory(folder.Path() / "priecinok");
  const std::string file = folder.File("subor");
  {
    PosixFiles files;
    Written(files, file, "x");
  }

  struct Case {
    std::string what;
    std::string name;
    FileError error;
  };
  // The rows separate causes that share a number: the FIFO, the socket and the folder are all
  // access denied, and the last three are all path not found. The 300-letter name exceeds the 255
  // bytes that common file systems allow for one name.
  const Case cases[] = {
      {"a FIFO without a reader", fifo, {dos_error::kAccessDenied, FileCause::kNotRegularFile}},
      {"a socket", socket_name, {dos_error::kAccessDenied, FileCause::kNotRegularFile}},
      {"a folder", folder.File("priecinok"), {dos_error::kAccessDenied, FileCause::kIsFolder}},
      {"a missing folder",
       folder.File("nie/je.txt"),
       {dos_error::kPathNotFound, FileCause::kMissingFolder}},
      {"a file taken for a folder",
       file + "/x.txt",
       {dos_error::kPathNotFound, FileCause::kMissingFolder}},
      {"a name too long",
       folder.File(std::string(300, 'd')),
       {dos_error::kPathNotFound, FileCause::kNameTooLong}},
  };
  PosixFiles files;
  for (const Case& c : cases) {
    EXPECT_EQ(files.Create(c.name).error, c.error) << "create: " << c.what;
  }
  // A link to a missing folder: the folder the name leads to is missing.
  const std::string dangling = folder.File("odkaz");
  // The link itself exists and its own folder is there, but creating through it leads to a target
  // in a folder that is not. Looking only at the folder holding the link would give the wrong
  // cause.
  ASSERT_EQ(symlink(folder.File("nie/je.txt").c_str(), dangling.c_str()), 0);
  EXPECT_EQ(files.Create(dangling).error,
            (FileError{dos_error::kPathNotFound, FileCause::kMissingFolder}));
  // A FIFO that has a reader would take the bytes: still no results file.
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  // With this reader present, opening the FIFO for writing succeeds, so no errno gives it away;
  // the refusal has to come from the type of what the name denotes. O_NONBLOCK lets this open
  // return without a writer.
  ASSERT_GE(reader, 0);
  EXPECT_EQ(files.Create(fifo).error,
            (FileError{dos_error::kAccessDenied, FileCause::kNotRegularFile}));
  EXPECT_EQ(files.Append(fifo).error,
            (FileError{dos_error::kAccessDenied, FileCause::kNotRegularFile}));
  close(reader);
  close(sock);
}

// The proc file system makes no new names and says ENOENT although the
// folder is there: the folder takes no new files, it is not missing.
TEST(PosixFiles, AFolderThatTakesNoNewFilesIsNotAMissingFolder) {
  struct stat st {};
  if (stat("/proc/self", &st) != 0) GTEST_SKIP() << "no /proc";
  PosixFiles files;
  // Both folders exist, while the name tried further down lies in a folder that does not. ENOENT
  // alone cannot tell the two situations apart, so the cause depends on whether the folder is
  // found.
  for (const char* name : {"/proc/x.txt", "/proc/self/x.txt"}) {
    EXPECT_EQ(files.Create(name).error,
              (FileError{dos_error::kAccessDenied, FileCause::kNoNewFiles}))
        << name;
  }
  EXPECT_EQ(files.Create("/proc/nie/je.txt").error,
            (FileError{dos_error::kPathNotFound, FileCause::kMissingFolder}));
}

// A current folder deleted while the program runs is a missing folder.
TEST(PosixFiles, ANameInADeletedCurrentFolderIsAMissingFolder) {
  TempFolder folder;
  const fs::path gone = folder.Path() / "zmazany";
  fs::create_directory(gone);
  const fs::path before = fs::current_path();
  fs::current_path(gone);
  fs::remove(gone);
  PosixFiles files;
  // The error is kept and checked only after the old folder is current again, since the current
  // folder belongs to the whole process. The old path had to be read beforehand: a deleted current
  // folder has no path to ask for.
  const FileError error = files.Create("v.txt").error;
  fs::current_path(before);
  EXPECT_EQ(error, (FileError{dos_error::kPathNotFound, FileCause::kMissingFolder}));
}

// Root may write anywhere: then the create is tried by a child that has
// become nobody.
TEST(PosixFiles, NoRightToWriteIsAccessDenied) {
  TempFolder folder;
  // Mode 0755 lets any user pass through the outer folder, so that the refusal comes from the
  // inner one, which nobody has the right to write to.
  fs::permissions(folder.Path(), fs::perms::owner_all | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read |
                                     fs::perms::others_exec);
  fs::create_directory(folder.Path() / "zamknute");
  fs::permissions(folder.Path() / "zamknute", fs::perms::owner_read | fs::perms::owner_exec |
                                                  fs::perms::others_read | fs::perms::others_exec);
  const std::string name = folder.File("zamknute/v.txt");
  const FileError expected{dos_error::kAccessDenied, FileCause::kNoRight};
  if (geteuid() != 0) {
    PosixFiles files;
    EXPECT_EQ(files.Create(name).error, expected);
    return;
  }
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group goes first, because after setuid the process no longer has the right to change it.
    // _exit leaves without running destructors or exit handlers, so the child does not clean up
    // what the parent still uses.
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
    PosixFiles files;
    _exit(files.Create(name).error == expected ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // A child ended by a signal has no exit status to read, so that is ruled out before the status
  // is compared.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: another error; 2: could not become nobody";
  EXPECT_FALSE(fs::exists(name));
}

// Both devices are accepted although they are not regular files, unlike the FIFO and the socket
// above. /dev/full is opened with an append because a create on it is already refused, as a later
// test shows.
TEST(PosixFiles, TheSinksAreTakenAndAFullOneIsADiskWriteError) {
  PosixFiles files;
  Files::Opened null = files.Create("/dev/null");
  ASSERT_FALSE(null.error.Failed());
  EXPECT_FALSE(files.Write(null.handle, "nic\r\n").Failed());
  EXPECT_FALSE(files.Close(null.handle).Failed());
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  Files::Opened full = files.Append("/dev/full");
  ASSERT_FALSE(full.error.Failed());
  EXPECT_EQ(files.Write(full.handle, "x"),
            (FileError{dos_error::kDiskWriteError, FileCause::kDiskFull}));
  files.Close(full.handle);
}

// Bytes for a file that has lost its name would vanish with the last
// descriptor: the write is refused as the reopen of that name would be.
TEST(PosixFiles, AWriteToAFileDeletedWhileOpenIsFileNotFound) {
  TempFolder folder;
  PosixFiles files;
  const std::string name = folder.File("zmazany.txt");
  const Files::Opened opened = files.Create(name);
  ASSERT_FALSE(opened.error.Failed());
  ASSERT_FALSE(files.Write(opened.handle, "strana 1\r\n").Failed());
  // The descriptor stays valid after the unlink and the system would still accept bytes through
  // it, so the refusal needs a check that the file still has a name. Closing remains a success.
  ASSERT_EQ(unlink(name.c_str()), 0);
  EXPECT_EQ(files.Write(opened.handle, "koniec\r\n"),
            (FileError{dos_error::kFileNotFound, FileCause::kMissingFile}));
  EXPECT_FALSE(files.Close(opened.handle).Failed());
  EXPECT_FALSE(fs::exists(name)) << "made again";
}

// A create must find room for the first byte: /dev/full and a file-size
// limit of nothing are refused as a full disk, without leaving a file.
TEST(PosixFiles, ACreateWithoutRoomForAByteIsADiskFull) {
  const FileError disk_full{dos_error::kDiskWriteError, FileCause::kDiskFull};
  PosixFiles files;
  if (fs::exists("/dev/full")) {
    EXPECT_EQ(files.Create("/dev/full").error, disk_full);
  }
  TempFolder folder;
  const std::string old_file = folder.File("stary.txt");
  // 519 bytes in all. They must survive the refused create, so the old contents may not be thrown
  // away before room has been found.
  const std::string old_bytes = "old results\r\n" + std::string(506, 'x');
  Written(files, old_file, old_bytes);
  const std::string empty_file = folder.File("prazdny.txt");
  Written(files, empty_file, "");
  const std::string unreadable = folder.File("necitatelny.txt");
  Written(files, unreadable, "kept");
  // Mode 0200 allows writing but not reading, so a create that relied on reading the old bytes to
  // restore them would fail here. Root is not held back by the mode.
  ASSERT_EQ(chmod(unreadable.c_str(), 0200), 0);
  FileSizeLimit limit;
  ASSERT_TRUE(limit.Set(0));
  // The results are only collected while the limit stands and checked after it is lifted, because
  // it applies to every file the process writes, a redirected test log included.
  const Files::Opened made = files.Create(folder.File("novy.txt"));
  const Files::Opened replaced = files.Create(old_file);
  const Files::Opened replaced_empty = files.Create(empty_file);
  const Files::Opened replaced_unreadable = files.Create(unreadable);
  limit.Set(1);
  const Files::Opened one_byte = files.Create(folder.File("bajt.txt"));
  limit.Restore();
  EXPECT_EQ(made.error, disk_full);
  EXPECT_EQ(replaced.error, disk_full);
  EXPECT_EQ(replaced_empty.error, disk_full);
  EXPECT_EQ(replaced_unreadable.error, disk_full);
  EXPECT_FALSE(fs::exists(folder.Path() / "novy.txt")) << "the file the create made is not left";
  // A file that was there stays as it was, bytes and all.
  EXPECT_EQ(ReadBytes(old_file), old_bytes);
  // The refused create removes the file it made itself but leaves this one, though both are empty:
  // what counts is whether the name existed before, not the size.
  EXPECT_TRUE(fs::exists(empty_file));
  ASSERT_EQ(chmod(unreadable.c_str(), 0600), 0);
  EXPECT_EQ(ReadBytes(unreadable), "kept");
  ASSERT_FALSE(one_byte.error.Failed()) << "a byte of room is enough";
  // The byte that tested for room is not counted, so writing starts at offset 0.
  EXPECT_EQ(one_byte.length, 0u);
  files.Close(one_byte.handle);
  EXPECT_EQ(ReadBytes(folder.File("bajt.txt")), "") << "the probe is taken back";
}

// /dev/null also reports a size of 0, and root could unlink it, so the size alone would not spare
// it; the type has to be checked too.
TEST(PosixFiles, RemoveEmptyTakesOnlyAnEmptyRegularFile) {
  TempFolder folder;
  PosixFiles files;
  const std::string empty = folder.File("prazdny.txt");
  const std::string full = folder.File("plny.txt");
  Written(files, empty, "");
  Written(files, full, "obsah");
  fs::create_directory(folder.Path() / "priecinok");
  files.RemoveEmpty(empty);
  files.RemoveEmpty(full);
  files.RemoveEmpty(folder.File("priecinok"));
  files.RemoveEmpty("/dev/null");
  EXPECT_FALSE(fs::exists(empty));
  EXPECT_EQ(ReadBytes(full), "obsah");
  EXPECT_TRUE(fs::is_directory(folder.Path() / "priecinok"));
  EXPECT_TRUE(fs::exists("/dev/null"));
}

TEST(PosixFiles, AppendNeverCreates) {
  TempFolder folder;
  PosixFiles files;
  EXPECT_EQ(files.Append(folder.File("zmazany.txt")).error,
            (FileError{dos_error::kFileNotFound, FileCause::kMissingFile}));
  EXPECT_FALSE(fs::exists(folder.Path() / "zmazany.txt"));
  // The system answers ENOENT for a missing file and a missing folder alike, so telling them apart
  // takes a look at the folder.
  EXPECT_EQ(files.Append(folder.File("zmazany/v.txt")).error,
            (FileError{dos_error::kPathNotFound, FileCause::kMissingFolder}));
}

// Past the file-size limit a write fails with EFBIG (the signal that would
// end the process is ignored, as the program ignores it); the bytes that
// did fit are taken back.
TEST(PosixFiles, AWritePastTheSizeLimitFailsWholeAndLeavesTheFileAsItWas) {
  TempFolder folder;
  const std::string name = folder.File("limit.txt");
  PosixFiles files;
  Written(files, name, std::string(1000, 'a'));
  FileSizeLimit limit;
  ASSERT_TRUE(limit.Set(2048));
  const Files::Opened opened = files.Append(name);
  // 1000 + 500 = 1500 bytes stay under 2048. The next write would reach 2500: 548 of its bytes fit
  // before the limit stops it, and those must go again, leaving 1500.
  const FileError fits = files.Write(opened.handle, std::string(500, 'b'));
  const FileError too_big = files.Write(opened.handle, std::string(1000, 'c'));
  files.Close(opened.handle);
  limit.Restore();
  EXPECT_FALSE(fits.Failed());
  EXPECT_EQ(too_big, (FileError{dos_error::kDiskWriteError, FileCause::kDiskFull}));
  EXPECT_EQ(ReadBytes(name), std::string(1000, 'a') + std::string(500, 'b'));
}

// Checks the translation alone, with no file involved. The operation matters as well as the errno:
// ENOENT is 3 for a create, where only the folder can be missing, but 2 for an append. The numbers
// are written out, so a changed value shows up as a failure. Rows with kOther still carry a
// definite number, such as 101 for EIO.
TEST(FileErrorFromErrno, TheDosNumbersAndCauses) {
  struct Case {
    int err;
    FileOperation operation;
    FileError error;
  };
  const Case cases[] = {
      {ENOENT, FileOperation::kCreate, {3, FileCause::kMissingFolder}},
      {ENOENT, FileOperation::kAppend, {2, FileCause::kMissingFile}},
      {ENOTDIR, FileOperation::kCreate, {3, FileCause::kMissingFolder}},
      {ENAMETOOLONG, FileOperation::kCreate, {3, FileCause::kNameTooLong}},
      {ELOOP, FileOperation::kAppend, {3, FileCause::kOther}},
      {EMFILE, FileOperation::kCreate, {4, FileCause::kTooManyOpen}},
      {ENFILE, FileOperation::kAppend, {4, FileCause::kTooManyOpen}},
      {EACCES, FileOperation::kCreate, {5, FileCause::kNoRight}},
      {EPERM, FileOperation::kCreate, {5, FileCause::kNoRight}},
      {EISDIR, FileOperation::kCreate, {5, FileCause::kIsFolder}},
      {EROFS, FileOperation::kCreate, {5, FileCause::kReadOnly}},
      {ENXIO, FileOperation::kCreate, {5, FileCause::kNotRegularFile}},
      {ETXTBSY, FileOperation::kCreate, {5, FileCause::kOther}},
      {ENOSPC, FileOperation::kWrite, {101, FileCause::kDiskFull}},
      {EFBIG, FileOperation::kWrite, {101, FileCause::kDiskFull}},
      {EDQUOT, FileOperation::kClose, {101, FileCause::kDiskFull}},
      {EIO, FileOperation::kWrite, {101, FileCause::kOther}},
      {EBADF, FileOperation::kWrite, {103, FileCause::kNotOpen}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FileErrorFromErrno(c.err, c.operation), c.error) << std::strerror(c.err);
  }
}

}  // namespace
}  // namespace vlnoskop
