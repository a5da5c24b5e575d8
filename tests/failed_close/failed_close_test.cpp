// A close that fails (NFS and CIFS report a quota exceeded only at the
// close, as EIO or EDQUOT) must take back the group it was to complete from
// the file that was written, and from no other: the name of that file may
// by then mean another one. This program's closes are those of
// support/failing_close, which fails the close of one chosen file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/posix_files.h"
#include "platform/results_file.h"
#include "platform/runtime_error.h"
#include "support/failing_close.h"
#include "support/test_files.h"

namespace vlnoskop {
namespace {

namespace fs = std::filesystem;
using testing::CloseFailureWaiting;
using testing::FailNextClose;
using testing::FailNoClose;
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
    FailNextClose(InodeOf(moved), c.err);
    int code = 0;
    std::string place;
    try {
      f.Close();
    } catch (const RuntimeError& e) {
      code = e.Code();
      place = e.Place();
    }
    EXPECT_FALSE(CloseFailureWaiting()) << "the close of the results file was not reached";
    FailNoClose();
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
  FailNextClose(InodeOf(name), EIO);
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
