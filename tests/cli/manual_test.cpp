// The manual as man shows it: the sections a reader looks for, in the order
// manuals keep, and a page that man formats without a warning at the widths
// of common terminals.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli_test_support.h"

namespace vlnoskop {
namespace {

using cli_test::RunShell;

std::filesystem::path Manual() {
  return std::filesystem::path(VLNOSKOP_TEST_DATA).parent_path().parent_path() / "man/vlnoskop.1";
}

// The text of the section NAME: from its .SH line to the next one.
std::string Section(const std::string& page, const std::string& name) {
  const std::string head = ".SH " + name + "\n";
  const std::size_t begin = page.find(head);
  if (begin == std::string::npos) return "";
  const std::size_t end = page.find("\n.SH ", begin + head.size());
  return page.substr(begin + head.size(),
                     end == std::string::npos ? std::string::npos : end + 1 - begin - head.size());
}

TEST(Manual, HasTheSectionsInTheirOrder) {
  const std::string page = testing::ReadBytes(Manual());
  ASSERT_FALSE(page.empty());
  const std::vector<std::string> order = {"NAME",        "SYNOPSIS",    "DESCRIPTION",
                                          "EXIT STATUS", "ENVIRONMENT", "FILES",
                                          "BUGS",        "EXAMPLES",    "SEE ALSO"};
  std::size_t last = 0;
  for (const std::string& name : order) {
    const std::size_t at = page.find(".SH " + name + "\n");
    ASSERT_NE(at, std::string::npos) << name;
    EXPECT_GT(at, last) << name << " stands before the section above it in the list";
    last = at;
  }
}

// What each section must tell, in the page's own roff.
TEST(Manual, SectionsSayWhatTheReaderLooksFor) {
  const std::string page = testing::ReadBytes(Manual());
  const struct {
    const char* section;
    const char* text;
  } cases[] = {
      {"NAME", "in Slovak, Czech and English"},
      {"SYNOPSIS", ".RB [ \\-\\-quiet ]"},
      {"EXIT STATUS", "The user quit with menu item C"},
      {"EXIT STATUS", "The output could not be written"},
      {"EXIT STATUS", "A wrong argument"},
      {"ENVIRONMENT", "VLNOSKOP_GRAPHICS"},
      {"ENVIRONMENT", "VLNOSKOP_BELL"},
      {"FILES", "results files"},
      {"FILES", "PNG files"},
      {"FILES", "examples"},
      {"BUGS", "vlnoskop \\-\\-version"},
      {"BUGS", "TERM"},
      {"BUGS", "the terminal and its version"},
      {"EXAMPLES", "vlnoskop days 1.3.1995 1.3.1995 5.4.1995"},
      {"EXAMPLES", "\\-\\-batch"},
      {"EXAMPLES", "\\-\\-png graf.png"},
  };
  for (const auto& c : cases) {
    EXPECT_NE(Section(page, c.section).find(c.text), std::string::npos)
        << c.section << " does not say: " << c.text;
  }
  // The examples stand in EXAMPLES alone, not between the commands.
  EXPECT_EQ(Section(page, "COMMAND LINE").find("\n.nf\nvlnoskop "), std::string::npos);
}

// man formats the page (groff through man-db) without a warning, such as
// "cannot adjust line" for a word longer than the line.
TEST(Manual, ManFormatsItWithoutAWarning) {
  for (const int width : {60, 80, 100, 120, 200}) {
    const auto [status, said] = RunShell("MANWIDTH=" + std::to_string(width) + " man -l '" +
                                         Manual().string() + "' 2>&1 >/dev/null");
    EXPECT_EQ(status, 0) << "at width " << width;
    EXPECT_EQ(said, "") << "at width " << width;
  }
}

}  // namespace
}  // namespace vlnoskop
