// A close that fails (NFS and CIFS report a quota exceeded only at the
// close, as EIO or EDQUOT) must take back the group it was to complete from
// the file that was written, and from no other: the name of that file may
// by then mean another one. Real file systems here never fail a close, so
// this program puts its own close in front of the C library's, as a
// preloaded library would, and makes the close of one chosen file fail
// after releasing its descriptor, as Linux does.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/posix_files.h"
#include "platform/results_file.h"
#include "platform/runtime_error.h"
#include "support/test_files.h"

namespace {

// The file whose next close fails, by inode (0: none), and with what.
std::atomic<ino_t> g_failing_inode{0};
std::atomic<int> g_failing_errno{EIO};

}  // namespace

extern "C" int close(int fd) {
  using CloseFunction = int (*)(int);
  static const auto real = reinterpret_cast<CloseFunction>(dlsym(RTLD_NEXT, "close"));
  struct stat st {};
  ino_t failing = g_failing_inode.load();
  if (failing != 0 && fstat(fd, &st) == 0 && st.st_ino == failing &&
      g_failing_inode.compare_exchange_strong(failing, 0)) {
    real(fd);
    errno = g_failing_errno.load();
    return -1;
  }
  return real(fd);
}

namespace vlnoskop {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::TempFolder;

ino_t InodeOf(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

void Put(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST(FailedClose, TakesBackItsGroupFromTheFileWrittenNotFromTheOneNowOfThatName) {
  // Between page 1 and the close of page 2's group the results file is
  // renamed, and its name comes to mean another file of 2,200 bytes.
  struct Case {
    const char* what;
    void (*put_other)(const std::string& name, const std::string& elsewhere);
    int err;
  };
  const Case cases[] = {
      {"a new file, EIO",
       [](const std::string& name, const std::string&) { Put(name, std::string(2200, 'x')); }, EIO},
      {"a link to another file, EDQUOT",
       [](const std::string& name, const std::string& elsewhere) {
         Put(elsewhere, std::string(2200, 'x'));
         fs::create_symlink(elsewhere, name);
       },
       EDQUOT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const std::string name = folder.File("vysledky.txt");
    const std::string moved = folder.File("presunute.txt");
    const std::string other = folder.File("iny.txt");
    PosixFiles files;
    ResultsFile f;
    f.Create(files, name);
    f.WriteLn("strana 1");
    f.Close();
    f.Append();
    f.WriteLn(std::string(856, 's'));
    fs::rename(name, moved);
    c.put_other(name, other);
    const std::string before = ReadBytes(name);
    g_failing_errno = c.err;
    g_failing_inode = InodeOf(moved);
    int code = 0;
    std::string place;
    try {
      f.Close();
    } catch (const RuntimeError& e) {
      code = e.Code();
      place = e.Place();
    }
    EXPECT_EQ(g_failing_inode.load(), 0u) << "the close of the results file was not reached";
    g_failing_inode = 0;
    EXPECT_EQ(code, dos_error::kDiskWriteError);
    EXPECT_EQ(place, "ResultsFile.Close");
    EXPECT_EQ(ReadBytes(name), before) << "the other file was cut";
    EXPECT_EQ(before, std::string(2200, 'x'));
    EXPECT_EQ(ReadBytes(moved), "strana 1\r\n") << "the failed group was left in the file written";
  }
}

// A close that succeeds cuts nothing, and a sink is never cut.
TEST(FailedClose, OnlyAFailureCutsBack) {
  TempFolder folder;
  const std::string name = folder.File("v.txt");
  PosixFiles files;
  const Files::Opened opened = files.Create(name);
  ASSERT_FALSE(opened.error.Failed());
  ASSERT_FALSE(files.Write(opened.handle, "skupina 1\r\nskupina 2\r\n").Failed());
  EXPECT_FALSE(files.CloseKeeping(opened.handle, 11).Failed());
  EXPECT_EQ(ReadBytes(name), "skupina 1\r\nskupina 2\r\n");
  const Files::Opened cut = files.Append(name);
  g_failing_errno = EIO;
  g_failing_inode = InodeOf(name);
  EXPECT_EQ(files.CloseKeeping(cut.handle, 11),
            (FileError{dos_error::kDiskWriteError, FileCause::kOther}));
  EXPECT_EQ(ReadBytes(name), "skupina 1\r\n");
  const Files::Opened sink = files.Append("/dev/null");
  ASSERT_FALSE(sink.error.Failed());
  EXPECT_FALSE(files.CloseKeeping(sink.handle, 0).Failed());
  EXPECT_EQ(files.CloseKeeping(Files::kNoHandle, 0).dos_error, dos_error::kFileNotOpen);
}

}  // namespace
}  // namespace vlnoskop
