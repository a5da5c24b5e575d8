#include "platform/results_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/kamenicky.h"
#include "platform/runtime_error.h"

namespace vlnoskop {
namespace {

namespace fs = std::filesystem;

class ResultsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("vlnoskop-rf-" + std::to_string(getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    ResultsFile::SetFaultHook(nullptr);
    fs::remove_all(dir_);
  }
  std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // The error number of the RuntimeError that the action raises (0: none).
  template <typename F>
  int ErrorOf(F action, std::string* place = nullptr) {
    try {
      action();
    } catch (const RuntimeError& e) {
      if (place) *place = e.Place();
      return e.Code();
    }
    return 0;
  }
  fs::path dir_;
};

TEST_F(ResultsFileTest, CreateReplacesAndLinesEndInCrLfWithKamenickyBytes) {
  const fs::path p = dir_ / "out.txt";
  { std::ofstream(p) << "old contents that must go"; }
  ResultsFile f;
  f.Create(p.string());
  f.WriteLn();
  f.Write("Žena"_kam);
  f.WriteLn(" :");
  f.Close();
  f.Append();
  f.WriteLn("ďalej"_kam);
  f.Close();
  EXPECT_EQ(Read(p), "\r\n\x92" "ena :\r\n\x83" "alej\r\n");
}

TEST_F(ResultsFileTest, NameTypedInKamenickyIsTheUtf8NameOnDisk) {
  ResultsFile f;
  f.Create((dir_.string() + "/") + std::string("výsledky.txt"_kam));
  f.Close();
  EXPECT_TRUE(fs::exists(dir_ / "výsledky.txt"));
}

TEST_F(ResultsFileTest, FailuresCarryTheDosErrorNumberAndPlace) {
  ResultsFile f;
  std::string place;
  EXPECT_EQ(ErrorOf([&] { f.Create((dir_ / "missing" / "x.txt").string()); }, &place), 3);
  EXPECT_EQ(place, "ResultsFile.Create");
  EXPECT_EQ(ErrorOf([&] { f.Create(dir_.string()); }), 5) << "a folder";
  EXPECT_EQ(ErrorOf([&] { ResultsFile g; g.Write("x"); }), 103);
  EXPECT_EQ(ErrorOf([&] { ResultsFile g; g.Close(); }), 103);
}

TEST_F(ResultsFileTest, DiskFullIsAWriteError) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  ResultsFile f;
  f.Create("/dev/full");
  std::string place;
  const int code = ErrorOf(
      [&] {
        f.WriteLn("line");
        f.Close();
      },
      &place);
  EXPECT_EQ(code, 101);
  EXPECT_EQ(place, "ResultsFile.Close");
  EXPECT_FALSE(f.IsOpen());
}

TEST_F(ResultsFileTest, AppendAfterTheFileVanishedIsFileNotFound) {
  const fs::path p = dir_ / "gone.txt";
  ResultsFile f;
  f.Create(p.string());
  f.Close();
  fs::remove(p);
  // "ab" creates a missing file; a vanished folder is what cannot be opened
  fs::remove_all(dir_);
  EXPECT_EQ(ErrorOf([&] { f.Append(); }), 3);
}

TEST_F(ResultsFileTest, FaultHookFailsTheChosenOperation) {
  int n = 0;
  ResultsFile::SetFaultHook([&n](const char* op) { return (++n == 3 && std::string(op) == "write") ? 101 : 0; });
  ResultsFile f;
  f.Create((dir_ / "h.txt").string());  // 1
  f.WriteLn("first");                    // 2
  std::string place;
  EXPECT_EQ(ErrorOf([&] { f.WriteLn("second"); }, &place), 101);
  EXPECT_EQ(place, "ResultsFile.Write");
}

TEST(RuntimeError, ReportHasTheDosForm) {
  EXPECT_EQ(RuntimeError(5, "ResultsFile.Create").Report(), "Runtime error 5 at ResultsFile.Create.");
}

}  // namespace
}  // namespace vlnoskop
