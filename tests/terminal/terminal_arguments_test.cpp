/*
 * Checks how command-line arguments and two environment settings turn into an action, a quiet
 * flag, and the texts shown to the user. Parsing is driven by a table of argument lists, while the
 * help, usage and warning texts are compared as returned strings, so nothing here needs a
 * terminal. The current language is state shared by all these texts: a test that wants another
 * language holds a ScopedLanguage while it calls them. Tests that set none expect the English
 * wording, so they rely on no language being left behind.
 */
#include "terminal/terminal_arguments.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/texts.h"

namespace vlnoskop {
namespace {

// An error outweighs an action already chosen: --help followed by --version is a usage error, not
// help. Only --quiet may stand anywhere and be repeated.
TEST(ParseCommandLine, Arguments) {
  const struct {
    std::vector<std::string> args;
    CommandAction expected;
    std::string error;
    // Rows that leave this out expect false. The flag is expected even beside an error: --quiet
    // followed by x gives both the usage error and quiet.
    bool quiet = false;
  } cases[] = {
      {{}, CommandAction::kRun, ""},
      {{"--help"}, CommandAction::kHelp, ""},
      {{"--version"}, CommandAction::kVersion, ""},
      {{"--quiet"}, CommandAction::kRun, "", true},
      {{"--quiet", "--quiet"}, CommandAction::kRun, "", true},
      {{"--quiet", "--help"}, CommandAction::kHelp, "", true},
      {{"--version", "--quiet"}, CommandAction::kVersion, "", true},
      {{"--quiet", "x"}, CommandAction::kUsageError, "unexpected argument 'x'", true},
      {{"-q"}, CommandAction::kUsageError, "unknown option '-q'"},
      {{"--quiet=yes"}, CommandAction::kUsageError, "unknown option '--quiet=yes'"},
      {{"-h"}, CommandAction::kHelp, ""},
      {{"--HELP"}, CommandAction::kUsageError, "unknown option '--HELP'"},
      {{"--bogus"}, CommandAction::kUsageError, "unknown option '--bogus'"},
      {{"help"}, CommandAction::kUsageError, "unexpected argument 'help'"},
      {{"-"}, CommandAction::kUsageError, "unexpected argument '-'"},
      {{""}, CommandAction::kUsageError, "unexpected argument ''"},
      {{"--help", "--version"}, CommandAction::kUsageError, "unexpected argument '--version'"},
      {{"--version", "x"}, CommandAction::kUsageError, "unexpected argument 'x'"},
      // A command after --lang: the options of a command go after it.
      {{"--lang", "en", "days", "1.3.1995"},
       CommandAction::kUsageError,
       "unexpected argument 'days': a command comes first, then its options (such as --lang)"},
      {{"--quiet", "--lang=cs", "search"},
       CommandAction::kUsageError,
       "unexpected argument 'search': a command comes first, then its options (such as --lang)",
       true},
      {{"--lang", "en", "--help", "days"},
       CommandAction::kUsageError,
       "unexpected argument 'days'"},
      {{"--lang", "en", "-x"}, CommandAction::kUsageError, "unknown option '-x'"},
      // The first wrong one is named.
      {{"--help", "--bogus", "x"}, CommandAction::kUsageError, "unknown option '--bogus'"},
      // Nothing the user typed reaches the terminal as a control sequence.
      {{"--\x1b[2J\n"}, CommandAction::kUsageError, "unknown option '--\\x1b[2J\\n'"},
      // Nor as an 8-bit control: C1 as a byte, C1 in UTF-8, and bytes that
      // are no UTF-8, each escaped; letters of Slovak stay as they are.
      {{"\x9b"
        "31m"},
       CommandAction::kUsageError,
       "unexpected argument '\\x9b31m'"},
      {{"\xc2\x9b"
        "31m"},
       CommandAction::kUsageError,
       "unexpected argument '\\xc2\\x9b31m'"},
      {{"--\xff\xc3"}, CommandAction::kUsageError, "unknown option '--\\xff\\xc3'"},
      {{"ťava"}, CommandAction::kUsageError, "unexpected argument 'ťava'"},
      // A long argument is cut short in the message.
      {{std::string(100000, 'x')},
       CommandAction::kUsageError,
       "unexpected argument '" + std::string(60, 'x') + "…'"},
  };
  for (const auto& c : cases) {
    // The brackets keep empty arguments visible in a failure: no arguments print nothing, one
    // empty argument prints [].
    std::string joined;
    for (const auto& a : c.args) joined += "[" + a + "]";
    const CommandLine got = ParseCommandLine(c.args);
    EXPECT_EQ(got.action, c.expected) << joined;
    // Compared for the good rows too, so an accepted command line must leave the error empty.
    EXPECT_EQ(got.error, c.error) << joined;
    EXPECT_EQ(got.quiet, c.quiet) << joined;
  }
}

TEST(CommandLineTexts, UsageAndVersionAreOneLine) {
  for (const std::string& text : {UsageLine(), VersionText()}) {
    // Fatal, because back() on an empty string is undefined.
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    // The first newline is also the last character, so there is exactly one line.
    EXPECT_EQ(text.find('\n'), text.size() - 1) << text;
  }
  // rfind with position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(VersionText().rfind("vlnoskop ", 0), 0u);
  EXPECT_NE(HelpText().find("VLNOSKOP_GRAPHICS=sixel|kitty|cells"), std::string::npos);
  EXPECT_NE(HelpText().find("--quiet"), std::string::npos);
  EXPECT_NE(HelpText().find("VLNOSKOP_BELL=off"), std::string::npos);
  EXPECT_NE(UsageLine().find("[--quiet]"), std::string::npos);
}

// The help in each language: its own usage line first, every option and
// variable named with every language code, each line within 79 columns.
TEST(CommandLineTexts, HelpInEveryLanguageFitsAndNamesEverything) {
  struct Case {
    std::string_view code;
    std::string_view usage;
  };
  for (const Case& c : {Case{"sk", "Usage: vlnoskop [--quiet] [--lang sk|cs|en]"},
                        Case{"en", "Usage: vlnoskop [--quiet] [--lang sk|cs|en]"},
                        Case{"cs", "Použití: vlnoskop [--quiet] [--lang sk|cs|en]"}}) {
    // Must be alive before HelpText() is called, and ends with each round so that the next
    // language starts afresh.
    const ScopedLanguage scoped(LanguageOfCode(c.code));
    const std::string help = HelpText();
    EXPECT_EQ(help.rfind(c.usage, 0), 0u) << c.code << "\n" << help;
    // The newline and indent in front tie each name to the start of its own entry, so a mention in
    // the usage line does not count. The blank behind it rules out a longer name.
    for (const char* named :
         {"\n  --quiet ", "\n  --lang sk|cs|en ", "\n  VLNOSKOP_GRAPHICS=sixel|kitty|cells ",
          "\n  VLNOSKOP_BELL=off ", "\n  VLNOSKOP_LANG=sk|cs|en "}) {
      EXPECT_NE(help.find(named), std::string::npos) << c.code << ": " << named;
    }
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);) {
      std::size_t columns = 0;
      // Counts every byte except UTF-8 continuation bytes (10xxxxxx), so a letter is one column: í
      // is C3 AD, where C3 counts and AD does not. This holds as long as the help uses only
      // characters one column wide.
      for (char ch : line) columns += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
      EXPECT_LE(columns, 79u) << c.code << ": " << line;
    }
  }
  // Taken before the Czech scope below begins; after it, both texts would be Czech and the last
  // comparison would fail.
  const std::string english = HelpText();
  const ScopedLanguage czech(LanguageOfCode("cs"));
  EXPECT_EQ(HelpText().find("Options:"), std::string::npos);
  EXPECT_NE(HelpText(), english);
}

// The messages of a wrong argument and the warnings speak the current
// language.
TEST(CommandLineTexts, MessagesInTheCurrentLanguage) {
  const ScopedLanguage czech(LanguageOfCode("cs"));
  // The parser's error is the bare message, while the warning below carries the program's name in
  // front and a newline at the end.
  EXPECT_EQ(ParseCommandLine({"--bogus"}).error, "neznámá volba '--bogus'");
  EXPECT_EQ(ParseCommandLine({"--help", "x"}).error, "nečekaný argument 'x'");
  // --lang as the last argument has no value to take, which gets a message of its own.
  EXPECT_EQ(ParseCommandLine({"--lang"}).error, "volba --lang potřebuje jazyk (sk, cs nebo en)");
  EXPECT_EQ(UsageLine(),
            "použití: vlnoskop [--quiet] [--lang sk|cs|en] [-h | --help | --version]\n");
  EXPECT_EQ(BellSettingWarning("loud"),
            "vlnoskop: neznámá hodnota VLNOSKOP_BELL 'loud' (není on ani off): pípání zůstává "
            "zapnuté\n");
}

TEST(GraphicsSettingWarning, OnlyForAValueThatNamesNoPresenter) {
  // The null pointer stands for an unset variable; the cast is needed because the list's element
  // type cannot be deduced from nullptr beside string literals. Letter case and blanks around a
  // name do not matter.
  for (const char* quiet : {static_cast<const char*>(nullptr), "", "  ", "sixel", "kitty", "cells",
                            "SIXEL", "Cells", " cells", "kitty\t"})
    EXPECT_EQ(GraphicsSettingWarning(quiet), "") << (quiet ? quiet : "(unset)");
  EXPECT_EQ(GraphicsSettingWarning("sixels"),
            "vlnoskop: unknown VLNOSKOP_GRAPHICS value 'sixels' (not sixel, kitty or cells): the "
            "terminal is asked what it can show\n");
  // The value as it was set, blanks and all.
  EXPECT_NE(GraphicsSettingWarning(" ce lls ").find("' ce lls '"), std::string::npos);
  // An escape sequence that would set the window title: ESC and BEL must come out as visible \x1b
  // and \x07.
  const std::string odd = GraphicsSettingWarning("cells\x1b]0;x\a");
  EXPECT_NE(odd.find("'cells\\x1b]0;x\\x07'"), std::string::npos) << odd;
  EXPECT_EQ(odd.find('\n'), odd.size() - 1) << "one line";
}

// Each value goes to both functions, as their answers must agree: a value that silences the bell
// is not warned about, and one that is warned about leaves it on.
TEST(BellSetting, OffSilencesOnKeepsAndAnythingElseIsWarnedAbout) {
  for (const char* off : {"off", "OFF", " Off\t"}) {
    EXPECT_TRUE(BellSettingSilences(off)) << off;
    EXPECT_EQ(BellSettingWarning(off), "") << off;
  }
  for (const char* on : {static_cast<const char*>(nullptr), "", "  ", "on", "ON"}) {
    EXPECT_FALSE(BellSettingSilences(on)) << (on ? on : "(unset)");
    EXPECT_EQ(BellSettingWarning(on), "") << (on ? on : "(unset)");
  }
  // Only the whole word counts: other ways of saying no, a blank inside the word or an extra
  // letter do not silence the bell.
  for (const char* odd : {"0", "no", "of f", "offf", "false"}) {
    EXPECT_FALSE(BellSettingSilences(odd)) << odd;
    EXPECT_EQ(BellSettingWarning(odd), "vlnoskop: unknown VLNOSKOP_BELL value '" +
                                           std::string(odd) +
                                           "' (not on or off): the beep stays on\n");
  }
  EXPECT_NE(BellSettingWarning("x\x1b[2J").find("'x\\x1b[2J'"), std::string::npos);
}

}  // namespace
}  // namespace vlnoskop
