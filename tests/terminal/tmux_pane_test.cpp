/*
 * Checks how the program learns two flags about its own tmux pane: a command is built from the
 * pane's name, run with a time limit, and its output parsed strictly. Building and parsing are
 * tested as plain functions, the whole path against a shell script that stands in for tmux. The
 * fixture changes environment variables, which belong to the whole process, so it puts them back
 * after each test.
 */
#include "terminal/tmux_pane.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "support/test_files.h"

namespace vlnoskop {
namespace {

TEST(TmuxPaneState, TheCommandNamesThePane) {
  EXPECT_TRUE(TmuxPaneStateCommand(nullptr).empty());
  EXPECT_TRUE(TmuxPaneStateCommand("").empty());
  const auto command = TmuxPaneStateCommand("%3");
  ASSERT_EQ(command.size(), 6u);
  EXPECT_EQ(command[0], "tmux");
  EXPECT_EQ(command[3], "-t");
  EXPECT_EQ(command[4], "%3");
}

TEST(TmuxPaneState, TheAnswerIsTwoFlags) {
  const struct {
    std::string output;
    std::optional<TmuxPaneState> expected;
  } cases[] = {
      {"1 0\n", TmuxPaneState{true, false}},
      {"0 0\n", TmuxPaneState{false, false}},
      {"1 1\n", TmuxPaneState{true, true}},
      {"0 1\n", TmuxPaneState{false, true}},
      {"", std::nullopt},
      {"1\n", std::nullopt},
      {"1 1", std::nullopt},
      {"1 1 0\n", std::nullopt},
      {"2 1\n", std::nullopt},
      {"1 2\n", std::nullopt},
      {"1 on\n", std::nullopt},
      {"no server running on /tmp/tmux-0/default\n", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseTmuxPaneState(c.output), c.expected) << c.output;
}

// The real asking, with a tmux of the test's own on PATH.
class AskTmuxPaneStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"PATH", "TMUX", "TMUX_PANE"}) {
      const char* v = std::getenv(name);
      // Copied before setenv, which may invalidate getenv's pointer; nullopt marks a variable that
      // was not set. TearDown finds the values by index, so both lists of names need the same
      // order.
      saved_.push_back(v ? std::optional<std::string>(v) : std::nullopt);
    }
    // With this folder as the whole PATH no installed tmux is found, and the scripts have to keep
    // to shell builtins or full paths such as /bin/sleep.
    setenv("PATH", folder_.Path().c_str(), 1);
    setenv("TMUX", "/tmp/tmux-test,1,0", 1);
    setenv("TMUX_PANE", "%7", 1);
  }
  void TearDown() override {
    const char* names[] = {"PATH", "TMUX", "TMUX_PANE"};
    for (std::size_t i = 0; i < saved_.size(); ++i) {
      if (saved_[i])
        setenv(names[i], saved_[i]->c_str(), 1);
      else
        unsetenv(names[i]);
    }
  }
  void FakeTmux(const std::string& script) {
    const std::string path = (folder_.Path() / "tmux").string();
    // The temporary stream closes at the end of this statement, so the script is complete before
    // it is run.
    std::ofstream(path) << "#!/bin/sh\n" << script << "\n";
    chmod(path.c_str(), 0755);
  }
  testing::TempFolder folder_;
  std::vector<std::optional<std::string>> saved_;
};

TEST_F(AskTmuxPaneStateTest, TheAnswerOfTmuxForThePane) {
  // It is asked about the program's own pane.
  FakeTmux(R"([ "$4" = "%7" ] && echo "0 1")");
  // $4 in the script is command[4], as $0 is the script itself; for another pane it would print
  // nothing.
  EXPECT_EQ(AskTmuxPaneState(2000), (TmuxPaneState{false, true}));
  FakeTmux("echo '1 0'");
  EXPECT_EQ(AskTmuxPaneState(2000), (TmuxPaneState{true, false}));
}

TEST_F(AskTmuxPaneStateTest, NoAnswerIsNone) {
  FakeTmux("echo 'no server'; exit 1");
  EXPECT_EQ(AskTmuxPaneState(2000), std::nullopt);
  FakeTmux("echo '1 0'; exit 1");
  // The output alone would parse as {true, false}; the exit status is what refuses it.
  EXPECT_EQ(AskTmuxPaneState(2000), std::nullopt) << "a failed command";
  // A tmux that hangs is given up at the time and ended.
  FakeTmux("exec /bin/sleep 30");
  EXPECT_EQ(AskTmuxPaneState(100), std::nullopt);
  // Not inside tmux, or no tmux to run.
  FakeTmux("echo '1 0'");
  // The script would answer, so each nullopt from here on comes from the one thing taken away;
  // what was unset is set again before the next step.
  unsetenv("TMUX_PANE");
  EXPECT_EQ(AskTmuxPaneState(2000), std::nullopt);
  setenv("TMUX_PANE", "%7", 1);
  unsetenv("TMUX");
  EXPECT_EQ(AskTmuxPaneState(2000), std::nullopt);
  setenv("TMUX", "/tmp/tmux-test,1,0", 1);
  std::filesystem::remove(folder_.Path() / "tmux");
  EXPECT_EQ(AskTmuxPaneState(2000), std::nullopt);
}

}  // namespace
}  // namespace vlnoskop
