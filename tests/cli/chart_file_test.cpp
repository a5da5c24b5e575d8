// vlnoskop chart --png FILE through the real binary: a name that is not a
// regular file is refused at once, a write that fails (a full disk, a file
// size limit) or is ended by a signal leaves the file of that name as it
// was, or absent, and nothing beside it; the file's own permissions decide
// whether it is replaced.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <optional>

#include "cli/png_file.h"
#include "cli_test_support.h"

namespace vlnoskop {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;

struct Ran {
  int status = -1;  // the exit status, 128 + N when ended by signal N
  std::string err;
};

// How the binary is run besides its arguments.
struct How {
  std::string limits;    // the shell's limits first, e.g. "ulimit -f 1"
  int signal = 0;        // sent to itself at its first write or fsync of the image
  std::string at;        // "write" or "fsync"
  bool as_user = false;  // as a user who is not root, so that permissions hold
};

How Limited(const std::string& limits) {
  How how;
  how.limits = limits;
  return how;
}

How SignalledAt(int signal, const std::string& at) {
  How how;
  how.signal = signal;
  how.at = at;
  return how;
}

// The user the permission cases run as: the tests' own when it is not root,
// else nobody.
uid_t TestUser() {
  return geteuid() == 0 ? 65534 : geteuid();
}
gid_t TestGroup() {
  return geteuid() == 0 ? 65534 : getegid();
}

class ChartFileTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The binary copied where any user may run it: the build folder may
    // lie in a home that others cannot enter.
    bin_ = fs::temp_directory_path() / ("vlnoskop-chart-bin-" + std::to_string(getpid()));
    fs::remove_all(bin_);
    fs::create_directories(bin_);
    fs::permissions(bin_, fs::perms(0755));
    fs::copy_file(VLNOSKOP_BINARY, bin_ / "vlnoskop");
    fs::permissions(bin_ / "vlnoskop", fs::perms(0755));
  }
  static void TearDownTestSuite() { fs::remove_all(bin_); }

  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("vlnoskop-chart-file-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::permissions(dir_, fs::perms(0755));
  }
  void TearDown() override {
    // A folder left without write permission would keep its files.
    for (const auto& entry : fs::recursive_directory_iterator(dir_)) {
      if (entry.is_directory() && !entry.is_symlink())
        fs::permissions(entry.path(), fs::perms(0755));
    }
    fs::remove_all(dir_);
  }

  // The chart of 1.1.2000 into name, from the folder `in` of dir_, ended by
  // a timeout of 10 s should it hang.
  Ran Chart(const std::string& name, const How& how = {}, const std::string& in = ".") {
    const std::string err = (dir_ / "err.txt").string();
    std::string run = "timeout 10 ";
    if (how.signal != 0) {
      run = "ASAN_OPTIONS=$ASAN_OPTIONS:verify_asan_link_order=0 LD_PRELOAD='" +
            std::string(VLNOSKOP_SIGNAL_ON_WRITE) +
            "' VLNOSKOP_SIGNAL=" + std::to_string(how.signal) + " VLNOSKOP_SIGNAL_AT=" + how.at +
            " " + run;
    }
    if (how.as_user && geteuid() == 0) {
      run += "setpriv --reuid=" + std::to_string(TestUser()) +
             " --regid=" + std::to_string(TestGroup()) + " --clear-groups -- ";
    }
    const std::string command = "cd '" + (dir_ / in).string() + "' && " +
                                (how.limits.empty() ? "" : how.limits + " && ") + run + "'" +
                                (bin_ / "vlnoskop").string() + "' chart 1.1.2000 1.1.2000 --png '" +
                                name + "' 2>'" + err + "' </dev/null >/dev/null";
    // bash says on its own standard error how a command ended by a signal.
    const int status = std::system(("bash -c \"" + command + "\" 2>/dev/null").c_str());
    Ran ran;
    ran.status = WIFEXITED(status)     ? WEXITSTATUS(status)
                 : WIFSIGNALED(status) ? 128 + WTERMSIG(status)
                                       : -1;
    ran.err = ReadBytes(err);
    fs::remove(err);
    return ran;
  }

  // The names in a folder of dir_: nothing left beside the file.
  std::vector<std::string> Names(const std::string& in = ".") const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_ / in))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // The chart's bytes as a plain run writes them.
  std::string ChartBytes() {
    EXPECT_EQ(Chart("reference.png").status, 0);
    const std::string bytes = ReadBytes(dir_ / "reference.png");
    fs::remove(dir_ / "reference.png");
    EXPECT_EQ(bytes.substr(0, 4), "\x89PNG");
    return bytes;
  }

  static inline fs::path bin_;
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
    const Ran ran = Chart(name, Limited("ulimit -f 1"));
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

// A file with other hard links is written into itself, so that every name
// shows the new image: the names stay one file, and nothing is left beside
// it, whether the write goes through or fails part way.
TEST_F(ChartFileTest, AHardLinkedFileStaysOneFile) {
  const std::string chart = ChartBytes();
  { std::ofstream(dir_ / "hl1", std::ios::binary) << "y\n"; }
  fs::create_hard_link(dir_ / "hl1", dir_ / "hl2.png");
  fs::create_symlink("hl2.png", dir_ / "link.png");
  struct stat before {};
  ASSERT_EQ(stat((dir_ / "hl1").c_str(), &before), 0);
  for (const std::string name : {"hl2.png", "link.png", "hl1"}) {
    const Ran ran = Chart(name);
    EXPECT_EQ(ran.status, 0) << name << ": " << ran.err;
    for (const std::string other : {"hl1", "hl2.png"}) {
      struct stat st {};
      ASSERT_EQ(stat((dir_ / other).c_str(), &st), 0);
      EXPECT_EQ(st.st_ino, before.st_ino) << other << " after " << name;
      EXPECT_EQ(st.st_nlink, 2u) << other << " after " << name;
      EXPECT_EQ(ReadBytes(dir_ / other), chart) << other << " after " << name;
    }
    { std::ofstream(dir_ / "hl1", std::ios::binary | std::ios::trunc) << "y\n"; }
  }
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.png"));
  const Ran cut = Chart("hl2.png", Limited("ulimit -f 1"));
  EXPECT_EQ(cut.status, 1);
  EXPECT_EQ(cut.err,
            "vlnoskop chart: cannot write the output: 'hl2.png': File too large (written into the "
            "file itself, since it has other hard links: it may now be incomplete)\n");
  EXPECT_EQ(fs::hard_link_count(dir_ / "hl1"), 2u);
  EXPECT_EQ(Names(), (std::vector<std::string>{"hl1", "hl2.png", "link.png"}));
}

// INT, TERM or HUP while the image is written or synced end the command by
// that signal, and the new file beside the name goes with it.
TEST_F(ChartFileTest, ASignalDuringTheWriteLeavesNoFileBeside) {
  const std::string old_bytes(600, 'x');
  { std::ofstream(dir_ / "old.png", std::ios::binary) << old_bytes; }
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    for (const std::string at : {"write", "fsync"}) {
      for (const std::string name : {"old.png", "new.png"}) {
        const Ran ran = Chart(name, SignalledAt(signal, at));
        EXPECT_EQ(ran.status, 128 + signal) << name << " " << signal << " at " << at << ran.err;
        EXPECT_EQ(ran.err, "");
        EXPECT_EQ(Names(), std::vector<std::string>{"old.png"})
            << name << " " << signal << " at " << at;
        EXPECT_EQ(ReadBytes(dir_ / "old.png"), old_bytes);
      }
    }
  }
}

// A name as long as the file system takes (255 bytes) is written: the file
// made beside it has a name that fits too.
TEST_F(ChartFileTest, TheLongestNameIsWritten) {
  const std::string chart = ChartBytes();
  // Two-byte letters up to the limit too: the new file's name is not cut
  // inside one.
  std::string letters = "c";
  while (letters.size() + 2 <= 251) letters += "\xc4\x8d";
  for (const std::string& name :
       {std::string(251, 'a') + ".png", std::string(248, 'b'), letters + ".png"}) {
    ASSERT_LE(name.size(), 255u);
    const Ran ran = Chart(name);
    EXPECT_EQ(ran.status, 0) << name.size() << " bytes: " << ran.err;
    EXPECT_EQ(Names(), std::vector<std::string>{name});
    if (fs::exists(dir_ / name)) {
      EXPECT_EQ(ReadBytes(dir_ / name), chart);
      fs::remove(dir_ / name);
    }
  }
  // A path as long as a path may be (PATH_MAX less its end): the new file's
  // path fits too.
  fs::path deep = dir_;
  while (deep.string().size() + 1 + 200 < PATH_MAX - 1 - 20) deep /= std::string(200, 'd');
  fs::create_directories(deep);
  const std::string name(PATH_MAX - 1 - deep.string().size() - 1, 'e');
  ASSERT_GE(name.size(), 20u);
  ASSERT_EQ((deep / name).string().size(), static_cast<std::size_t>(PATH_MAX - 1));
  const Ran ran = Chart((deep / name).string());
  EXPECT_EQ(ran.status, 0) << ran.err;
  EXPECT_EQ(fs::exists(deep / name) ? ReadBytes(deep / name) : "", chart);
  std::size_t names = 0;
  for (const auto& entry : fs::directory_iterator(deep)) names += entry.is_regular_file();
  EXPECT_EQ(names, 1u) << "nothing beside the file";
}

TEST(TemporaryName, FitsTheLongestNameAndCutsNoLetter) {
  const struct {
    std::string base;
    std::size_t longest;
    std::string expected;
  } cases[] = {
      {"g.png", 255, ".g.png.XXXXXX"},
      {std::string(247, 'a'), 255, "." + std::string(247, 'a') + ".XXXXXX"},
      {std::string(255, 'a'), 255, "." + std::string(247, 'a') + ".XXXXXX"},
      {"ab\xc4\x8d", 11, ".ab.XXXXXX"},  // the letter's two bytes go together
      {"abc\xc4\x8d", 13, ".abc\xc4\x8d.XXXXXX"},
      {"\xe2\x82\xac", 11, ".\xe2\x82\xac.XXXXXX"},
      {"\xe2\x82\xac", 10, "..XXXXXX"},
      {"x", 4, "..XXXXXX"},  // no room at all: mkstemp then says the name is too long
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cli::TemporaryNameFor(c.base, c.longest), c.expected)
        << c.base << " within " << c.longest;
  }
}

// As a user who is not root the file's permissions decide, not the
// folder's: a read-only file is refused and stays as it was; a writable
// file in a folder that takes no new file is written into itself (whole,
// even when a signal comes in the middle); a new name there is refused.
TEST_F(ChartFileTest, TheFilesOwnPermissionsDecide) {
  const std::string chart = ChartBytes();
  const std::string old_bytes(600, 'x');
  const struct {
    std::string what;
    fs::perms folder;
    std::optional<fs::perms> file;  // none: a new name
    How how;
    int status;
    std::string err;     // after "...: 'g.png': "
    std::string result;  // "old", "chart" or "none"
  } cases[] = {
      {"a read-only file", fs::perms(0755), fs::perms(0444), How{}, 1, "Permission denied\n",
       "old"},
      {"a file without any permission", fs::perms(0755), fs::perms(0000), How{}, 1,
       "Permission denied\n", "old"},
      {"a writable file in a read-only folder", fs::perms(0555), fs::perms(0644), How{}, 0, "",
       "chart"},
      {"a read-only file in a read-only folder", fs::perms(0555), fs::perms(0444), How{}, 1,
       "Permission denied\n", "old"},
      {"a new name in a read-only folder", fs::perms(0555), std::nullopt, How{}, 1,
       "Permission denied\n", "none"},
      {"a writable file in a read-only folder, TERM in the write", fs::perms(0555), fs::perms(0644),
       SignalledAt(SIGTERM, "write"), 128 + SIGTERM, "", "chart"},
      {"a writable file in a read-only folder past the size limit", fs::perms(0555),
       fs::perms(0644), Limited("ulimit -f 1"), 1,
       "File too large (written into the file itself, since its folder takes no new file: it "
       "may now be incomplete)\n",
       "cut"},
  };
  int number = 0;
  for (const auto& c : cases) {
    const std::string in = "case" + std::to_string(++number);
    const fs::path folder = dir_ / in;
    fs::create_directory(folder);
    ASSERT_EQ(chown(folder.c_str(), TestUser(), TestGroup()), 0);
    if (c.file) {
      { std::ofstream(folder / "g.png", std::ios::binary) << old_bytes; }
      ASSERT_EQ(chown((folder / "g.png").c_str(), TestUser(), TestGroup()), 0);
      fs::permissions(folder / "g.png", *c.file);
    }
    fs::permissions(folder, c.folder);
    How how = c.how;
    how.as_user = true;
    const Ran ran = Chart("g.png", how, in);
    EXPECT_EQ(ran.status, c.status) << c.what << ": " << ran.err;
    EXPECT_EQ(ran.err,
              c.err.empty() ? "" : "vlnoskop chart: cannot write the output: 'g.png': " + c.err)
        << c.what;
    if (c.result == "none") {
      EXPECT_EQ(Names(in), std::vector<std::string>{}) << c.what;
      continue;
    }
    EXPECT_EQ(Names(in), std::vector<std::string>{"g.png"}) << c.what;
    fs::permissions(folder / "g.png", fs::perms(0644));
    const std::string bytes = ReadBytes(folder / "g.png");
    const std::string& expected = c.result == "old" ? old_bytes : chart;
    if (c.result == "cut") {
      EXPECT_NE(bytes, chart) << c.what;
    } else {
      EXPECT_EQ(bytes, expected) << c.what;
    }
    fs::permissions(folder / "g.png", *c.file);
    struct stat st {};
    ASSERT_EQ(stat((folder / "g.png").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, static_cast<mode_t>(*c.file)) << c.what;
    EXPECT_EQ(st.st_uid, TestUser()) << c.what;
  }
}

}  // namespace
}  // namespace vlnoskop
