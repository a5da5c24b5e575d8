// The files made from the option definitions: the bash and zsh completions
// and the manual's option lists are committed, and must be what the
// definitions make today. VLNOSKOP_REGENERATE=1 writes them instead of
// comparing (then review the difference and commit it).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "cli/categories.h"
#include "cli/option_documents.h"
#include "cli_test_support.h"

namespace vlnoskop {
namespace {

using cli_test::RunShell;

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
    EXPECT_EQ(testing::ReadBytes(path), f.text) << f.file << kHowToRegenerate;
  }
}

// Each command's option list stands in the manual between the lines
// `.\" OPTIONS OF COMMAND` and `.\" END OF OPTIONS`.
TEST(GeneratedFiles, ManualOptionListsAreTheDefinitions) {
  const auto path = SourceTree() / "man/vlnoskop.1";
  std::string page = testing::ReadBytes(path);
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

// The bash completion loaded as bash-completion loads it: it registers
// itself for vlnoskop and answers for the words typed so far, split as bash
// splits them (a "=" a word of its own).
TEST(GeneratedFiles, BashCompletionCompletes) {
  const auto script = SourceTree() / "completions/vlnoskop";
  const testing::TempFolder folder;
  { std::ofstream(folder.Path() / "my chart.png"); }
  std::filesystem::create_directory(folder.Path() / "sub dir");
  const std::string program =
      "cd '" + folder.Path().string() + "' || exit 9\n" + "source '" + script.string() +
      "' || exit 9\n"
      "complete -p vlnoskop\n"
      // Outside of a completion compopt only says what it was asked.
      "compopt() { options=\" (compopt $*)\"; }\n"
      "ask() { COMP_WORDS=(\"$@\"); COMP_CWORD=$(($# - 1)); COMPREPLY=(x); options=; _vlnoskop;\n"
      "  printf '%s=' \"$*\"; printf '[%s]' \"${COMPREPLY[@]}\"; echo \"$options\"; }\n"
      "ask vlnoskop ''\n"
      "ask vlnoskop da\n"
      "ask vlnoskop --q\n"
      "ask vlnoskop -\n"
      "ask vlnoskop --quiet ''\n"
      "ask vlnoskop --quiet d\n"
      "ask vlnoskop --l\n"
      "ask vlnoskop --lang ''\n"
      "ask vlnoskop --quiet --lang = c\n"
      "ask vlnoskop --lang en ''\n"
      "ask vlnoskop --quiet --lang = en -\n"
      "ask vlnoskop --help -\n"
      "ask vlnoskop help ch\n"
      "ask vlnoskop help days ''\n"
      "ask vlnoskop days --fo\n"
      "ask vlnoskop days --format j\n"
      "ask vlnoskop days --format = cs\n"
      "ask vlnoskop agreement --format =\n"
      "ask vlnoskop agreement --format ''\n"
      "ask vlnoskop days --only critical,positive-pe\n"
      "ask vlnoskop days --only = negative-e\n"
      "ask vlnoskop search --kind ''\n"
      "ask vlnoskop search --seek w\n"
      "ask vlnoskop days 1.3.1995 --today ''\n"
      "ask vlnoskop days 1.3.1995 -- -\n"
      "ask vlnoskop chart -- 1.1.2000 --png ''\n"
      "ask vlnoskop chart --b\n"
      "ask vlnoskop chart 1.1.2000 --png my\n"
      "ask vlnoskop chart 1.1.2000 --png 'my\\ c'\n"
      "ask vlnoskop chart 1.1.2000 --png '\"my c'\n"
      "ask vlnoskop chart 1.1.2000 --png = su\n";
  const std::string file = folder.File("completion.sh");
  Write(file, program);
  const auto [status, out] = RunShell("bash --norc --noprofile '" + file + "' 2>&1");
  EXPECT_EQ(status, 0) << out;
  EXPECT_EQ(
      out,
      "complete -F _vlnoskop vlnoskop\n"
      "vlnoskop =[days][agreement][child][search][chart][help][--quiet][--lang][--help]"
      "[--version][-h]\n"
      "vlnoskop da=[days]\n"
      "vlnoskop --q=[--quiet]\n"
      "vlnoskop -=[--quiet][--lang][--help][--version][-h]\n"
      "vlnoskop --quiet =[--lang][--help][--version][-h]\n"
      "vlnoskop --quiet d=[]\n"
      "vlnoskop --l=[--lang]\n"
      "vlnoskop --lang =[sk][cs][en]\n"
      "vlnoskop --quiet --lang = c=[cs]\n"
      "vlnoskop --lang en =[--quiet][--help][--version][-h]\n"
      "vlnoskop --quiet --lang = en -=[--help][--version][-h]\n"
      "vlnoskop --help -=[--quiet][--lang]\n"
      "vlnoskop help ch=[child][chart]\n"
      "vlnoskop help days =[]\n"
      "vlnoskop days --fo=[--format]\n"
      "vlnoskop days --format j=[json][jsonl]\n"
      "vlnoskop days --format = cs=[csv]\n"
      "vlnoskop agreement --format ==[text][results][csv][json][jsonl]\n"
      "vlnoskop agreement --format =[text][results][csv][json][jsonl]\n"
      "vlnoskop days --only critical,positive-pe=[critical,positive-pe][critical,positive-pei]\n"
      "vlnoskop days --only = negative-e=[negative-e][negative-ei]\n"
      "vlnoskop search --kind =[A][B][C][D]\n"
      "vlnoskop search --seek w=[woman]\n"
      "vlnoskop days 1.3.1995 --today =[]\n"
      "vlnoskop days 1.3.1995 -- -=[]\n"
      "vlnoskop chart -- 1.1.2000 --png =[]\n"
      "vlnoskop chart --b=[]\n"
      "vlnoskop chart 1.1.2000 --png my=[my chart.png] (compopt -o filenames)\n"
      "vlnoskop chart 1.1.2000 --png my\\ c=[my chart.png] (compopt -o filenames)\n"
      "vlnoskop chart 1.1.2000 --png \"my c=[my chart.png] (compopt -o filenames)\n"
      "vlnoskop chart 1.1.2000 --png = su=[sub dir] (compopt -o filenames)\n");
}

// The words --only offers are those the parser takes: each alone names
// categories, together they name every one, and both shells offer just
// them.
TEST(GeneratedFiles, CategoryWordsAreThoseTheParserTakes) {
  CategorySelection every{};
  std::string words;
  for (const std::string& word : cli::CategoryWords()) {
    std::string error;
    const auto selection = cli::ParseCategoryList(word, error);
    ASSERT_TRUE(selection.has_value()) << word << ": " << error;
    for (std::size_t i = 0; i < every.size(); ++i) every[i] = every[i] || (*selection)[i];
    words += (words.empty() ? "" : " ") + word;
  }
  for (bool selected : every) EXPECT_TRUE(selected);
  // The list after the option's own words in each script.
  const auto offered = [](const std::string& script, const std::string& before,
                          const std::string& start) {
    const std::size_t at = script.find(start, script.find(before));
    if (at == std::string::npos) return std::string("(no list after " + before + ")");
    const std::size_t from = at + start.size();
    return script.substr(from, script.find('\'', from) - from);
  };
  EXPECT_EQ(offered(cli::BashCompletion(), "--only)", "-W '"), words);
  EXPECT_EQ(offered(cli::ZshCompletion(), "'--only=", "_sequence compadd - "), words);
}

// The options offered without a command are those the interactive program
// takes: each is accepted by the binary (alone, without a terminal, it may
// still fail, but not as a wrong argument) and stands in its usage line.
TEST(GeneratedFiles, ProgramOptionsAreTheInteractiveProgramsOwn) {
  const std::string binary = VLNOSKOP_BINARY;
  const auto [help_status, help] = RunShell("'" + binary + "' --help </dev/null");
  EXPECT_EQ(help_status, 0);
  std::vector<std::string> words = {"-h"};
  for (const cli::OptionDefinition& o : cli::ProgramOptions())
    words.push_back("--" + std::string(o.name));
  for (const std::string& word : words) {
    const auto [status, err] = RunShell("'" + binary + "' " + word + " 2>&1 </dev/null >/dev/null");
    EXPECT_EQ(err.find("unknown option"), std::string::npos) << word << ": " << err;
    EXPECT_NE(help.find(word), std::string::npos) << word << " is not in the help";
  }
  EXPECT_NE(cli::BashCompletion().find("--quiet"), std::string::npos);
  EXPECT_NE(cli::ZshCompletion().find("--quiet"), std::string::npos);
}

// The manual passes mandoc's checks: a date that parses, no line over 80
// bytes, nothing that a formatter would drop.
TEST(GeneratedFiles, ManualPassesMandocLint) {
  const auto [status, out] =
      RunShell("mandoc -T lint '" + (SourceTree() / "man/vlnoskop.1").string() + "' 2>&1");
  EXPECT_EQ(out, "");
  EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace vlnoskop
