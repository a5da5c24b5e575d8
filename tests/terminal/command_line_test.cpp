/*
 * Checks how the arguments choose an action and what the usage, version and help texts contain. An
 * empty list runs the program; help and version are each taken only as a single argument, spelled
 * exactly.
 */
#include "terminal/command_line.h"

#include <gtest/gtest.h>

namespace vlnoskop {
namespace {

TEST(ParseCommandLine, Arguments) {
  const struct {
    std::vector<std::string> args;
    CommandAction expected;
  } cases[] = {
      {{}, CommandAction::kRun},
      {{"--help"}, CommandAction::kHelp},
      {{"--version"}, CommandAction::kVersion},
      {{"-h"}, CommandAction::kUsageError},
      {{"--HELP"}, CommandAction::kUsageError},
      {{"help"}, CommandAction::kUsageError},
      {{""}, CommandAction::kUsageError},
      {{"--help", "--version"}, CommandAction::kUsageError},
      {{"--version", "x"}, CommandAction::kUsageError},
  };
  for (const auto& c : cases) {
    std::string joined;
    // The brackets show where each argument ends: a single empty one prints as [], while an empty
    // list prints nothing.
    for (const auto& a : c.args) joined += "[" + a + "]";
    EXPECT_EQ(ParseCommandLine(c.args), c.expected) << joined;
  }
}

TEST(CommandLineTexts, UsageAndVersionAreOneLine) {
  for (const std::string& text : {UsageLine(), VersionText()}) {
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    // The first line end must also be the last character.
    EXPECT_EQ(text.find('\n'), text.size() - 1) << text;
  }
  EXPECT_EQ(VersionText().rfind("vlnoskop ", 0), 0u);
  EXPECT_NE(HelpText().find("VLNOSKOP_GRAPHICS=sixel|kitty|cells"), std::string::npos);
}

}  // namespace
}  // namespace vlnoskop
