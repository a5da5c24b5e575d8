// vlnoskop chart --png FILE through the real binary: a name that is not a
// regular file is refused at once, and a write that fails (a full disk, a
// file size limit) leaves the file of that name as it was, or absent.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "cli_test_support.h"

namespace vlnoskop {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;

struct Ran {
  int status = -1;
  std::string err;
};

class ChartFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("vlnoskop-chart-file-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The chart of 1.1.2000 into name, under the shell's limits (e.g.
  // "ulimit -f 1"), ended by a timeout of 10 s should it hang.
  Ran Chart(const std::string& name, const std::string& limits = "") {
    const std::string err = (dir_ / "err.txt").string();
    const std::string command = "cd '" + dir_.string() + "' && " +
                                (limits.empty() ? "" : limits + " && ") + "timeout 10 '" +
                                std::string(VLNOSKOP_BINARY) + "' chart 1.1.2000 1.1.2000 --png '" +
                                name + "' 2>'" + err + "' </dev/null >/dev/null";
    const int status = std::system(("bash -c \"" + command + "\"").c_str());
    Ran ran;
    ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    ran.err = ReadBytes(err);
    fs::remove(err);
    return ran;
  }

  // The names in the folder: nothing left beside the file.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir_;
};

TEST_F(ChartFileTest, AFifoIsRefusedAtOnce) {
  ASSERT_EQ(mkfifo((dir_ / "ff").c_str(), 0600), 0);
  const Ran ran = Chart("ff");
  EXPECT_EQ(ran.status, 1) << "124 is the timeout: the open waited for a reader";
  EXPECT_EQ(ran.err, "vlnoskop chart: cannot write the output: 'ff': not a regular file\n");
  EXPECT_TRUE(fs::is_fifo(dir_ / "ff"));
  EXPECT_EQ(Names(), std::vector<std::string>{"ff"});
}

// A file size limit of 1 KiB makes the image's write fail as a full disk
// does: the old file keeps its bytes, a new name is not left behind as a
// cut or empty file.
TEST_F(ChartFileTest, AFailedWriteLeavesTheOldFileOrNone) {
  const std::string old_bytes(600, 'x');
  { std::ofstream(dir_ / "old.png", std::ios::binary) << old_bytes; }
  for (const std::string name : {"old.png", "new.png"}) {
    const Ran ran = Chart(name, "ulimit -f 1");
    EXPECT_EQ(ran.status, 1) << name;
    EXPECT_EQ(ran.err, "vlnoskop chart: cannot write the output: '" + name + "': File too large\n");
  }
  EXPECT_EQ(ReadBytes(dir_ / "old.png"), old_bytes);
  EXPECT_EQ(Names(), std::vector<std::string>{"old.png"});
  // Without the limit the image replaces the old file whole, keeping its
  // permissions; a link stays a link, its file replaced.
  fs::permissions(dir_ / "old.png", fs::perms(0640));
  fs::create_symlink("old.png", dir_ / "link.png");
  EXPECT_EQ(Chart("link.png").status, 0);
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.png"));
  const std::string chart = ReadBytes(dir_ / "old.png");
  EXPECT_EQ(chart.substr(0, 4), "\x89PNG");
  EXPECT_EQ(fs::status(dir_ / "old.png").permissions() & fs::perms::all, fs::perms(0640));
  EXPECT_EQ(Chart("new.png").status, 0);
  EXPECT_EQ(ReadBytes(dir_ / "new.png"), chart);
  EXPECT_EQ(Names(), (std::vector<std::string>{"link.png", "new.png", "old.png"}));
}

}  // namespace
}  // namespace vlnoskop
