// The files made from the option definitions: the bash and zsh completions
// and the manual's option lists are committed, and must be what the
// definitions make today. VLNOSKOP_REGENERATE=1 writes them instead of
// comparing (then review the difference and commit it).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "cli/options.h"
#include "cli_test_support.h"

namespace vlnoskop {
namespace {

std::filesystem::path SourceTree() {
  return std::filesystem::path(VLNOSKOP_TEST_DATA).parent_path().parent_path();
}

bool Regenerating() {
  const char* value = std::getenv("VLNOSKOP_REGENERATE");
  return value != nullptr && std::string(value) == "1";
}

void Write(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  ASSERT_TRUE(out.good()) << path;
}

constexpr const char* kHowToRegenerate =
    "\nthe definitions in src/cli/options.cpp changed: run the cli tests with "
    "VLNOSKOP_REGENERATE=1 and commit the files";

TEST(GeneratedFiles, CompletionsAreTheDefinitions) {
  const struct {
    const char* file;
    std::string text;
  } files[] = {{"completions/vlnoskop", cli::BashCompletion()},
               {"completions/_vlnoskop", cli::ZshCompletion()}};
  for (const auto& f : files) {
    const auto path = SourceTree() / f.file;
    if (Regenerating()) Write(path, f.text);
    EXPECT_EQ(cli_test::ReadFile(path), f.text) << f.file << kHowToRegenerate;
  }
}

// Each command's option list stands in the manual between the lines
// `.\" OPTIONS OF COMMAND` and `.\" END OF OPTIONS`.
TEST(GeneratedFiles, ManualOptionListsAreTheDefinitions) {
  const auto path = SourceTree() / "man/vlnoskop.1";
  std::string page = cli_test::ReadFile(path);
  ASSERT_FALSE(page.empty()) << path;
  const std::string end_marker = ".\\\" END OF OPTIONS\n";
  for (const cli::CommandDefinition& command : cli::Commands()) {
    const std::string begin_marker = ".\\\" OPTIONS OF " + std::string(command.name) + "\n";
    const std::size_t begin = page.find(begin_marker);
    ASSERT_NE(begin, std::string::npos) << begin_marker;
    const std::size_t list = begin + begin_marker.size();
    const std::size_t end = page.find(end_marker, list);
    ASSERT_NE(end, std::string::npos) << command.name;
    const std::string expected = cli::ManOptionList(command);
    if (Regenerating()) page.replace(list, end - list, expected);
    EXPECT_EQ(page.substr(list, page.find(end_marker, list) - list), expected)
        << command.name << kHowToRegenerate;
  }
  if (Regenerating()) Write(path, page);
}

}  // namespace
}  // namespace vlnoskop
