// The command line's language: --lang and VLNOSKOP_LANG choose it outright;
// otherwise the outputs for a person (text, results, ics) follow the locale
// and the machine formats keep their Slovak texts.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "cli/batch_input.h"
#include "cli/cli_test_support.h"
#include "cli/command_line.h"
#include "cli/options.h"
#include "platform/texts.h"

namespace vlnoskop {
namespace {

struct LangRun {
  int status = -1;
  std::string out;
  std::string err;
};

LangRun RunWith(const std::vector<std::string>& args,
                std::map<std::string, std::string> environment) {
  cli::StringOutput out;
  cli::CommandIo io;
  io.environment = [environment](const char* name) -> const char* {
    const auto found = environment.find(name);
    return found == environment.end() ? nullptr : found->second.c_str();
  };
  LangRun run;
  run.status = cli::RunCommand(args, out, run.err, cli_test::kClockToday, io);
  run.out = out.Text();
  return run;
}

const std::map<std::string, std::string> kCzech{{"LANG", "cs_CZ.UTF-8"}};
const std::map<std::string, std::string> kEnglish{{"LANG", "en_US.UTF-8"}};
const std::map<std::string, std::string> kPlain{{"LANG", "C.UTF-8"}};

TEST(CommandLineLanguage, TextFollowsTheLocale) {
  const std::vector<std::string> args = {"agreement", "1.1.2000", "24.1.2000"};
  EXPECT_NE(RunWith(args, kCzech).out.find("Muž  se  narodil : 24. 1.2000    Znamení :  VODNÁŘ"),
            std::string::npos);
  EXPECT_NE(
      RunWith(args, kEnglish).out.find("Man   born on    : 24. 1.2000       Sign :  AQUARIUS"),
      std::string::npos);
  for (const char* slovak : {"C.UTF-8", "de_DE.UTF-8", "sk_SK.UTF-8"}) {
    EXPECT_NE(RunWith(args, {{"LANG", slovak}}).out.find("Muž  sa  narodil : 24. 1.2000"),
              std::string::npos)
        << slovak;
  }
}

TEST(CommandLineLanguage, MachineFormatsKeepSlovakUnlessALanguageIsAsked) {
  for (const char* format : {"csv", "json", "jsonl"}) {
    const std::vector<std::string> args = {"days",     "1.3.1995", "1.3.1995",
                                           "5.3.1995", "--format", format};
    const LangRun plain = RunWith(args, kPlain);
    ASSERT_EQ(plain.status, 0) << format << plain.err;
    EXPECT_NE(plain.out.find("trojnásobne kritický deň"), std::string::npos) << format;
    EXPECT_EQ(RunWith(args, kEnglish).out, plain.out) << format;
    EXPECT_EQ(RunWith(args, kCzech).out, plain.out) << format;
    std::vector<std::string> asked = args;
    asked.insert(asked.end(), {"--lang", "en"});
    EXPECT_NE(RunWith(asked, kPlain).out.find("triple critical day"), std::string::npos) << format;
    EXPECT_NE(RunWith(args, {{"VLNOSKOP_LANG", "cs"}}).out.find("trojnásobně kritický den"),
              std::string::npos)
        << format;
  }
}

TEST(CommandLineLanguage, ResultsAreTheDialoguesFilesInThatLanguage) {
  // The reviewed files of the dialogue's worked examples, in Kamenický.
  const std::string item_a = testing::ReadBytes(cli_test::TestData("lang/item_a.cs.txt"));
  EXPECT_EQ(
      RunWith({"days", "1.3.1995", "1.3.1995", "5.4.1995", "--format", "results"}, kCzech).out,
      item_a);
  const std::string item_b = testing::ReadBytes(cli_test::TestData("lang/item_b.en.txt"));
  const LangRun couple =
      RunWith({"agreement", "1.1.2000", "24.1.2000", "--format", "results"}, kEnglish);
  ASSERT_FALSE(couple.out.empty());
  EXPECT_EQ(item_b.substr(0, couple.out.size()), couple.out);
}

TEST(CommandLineLanguage, CalendarFollowsTheLocale) {
  const std::vector<std::string> args = {"days",     "1.3.1995", "1.3.1995", "5.3.1995",
                                         "--format", "ics",      "--only",   "critical"};
  const LangRun english = RunWith(args, kEnglish);
  EXPECT_NE(english.out.find("SUMMARY:Born 1.3.1995: Triple critical day"), std::string::npos)
      << english.out;
  EXPECT_NE(english.out.find("CATEGORIES:VLNOSKOP,Critical day"), std::string::npos);
  const LangRun czech = RunWith(args, kCzech);
  EXPECT_NE(czech.out.find("CATEGORIES:VLNOSKOP,Kritický den"), std::string::npos) << czech.out;
  const LangRun slovak = RunWith(args, kPlain);
  EXPECT_NE(slovak.out.find("CATEGORIES:VLNOSKOP,Kritický deň"), std::string::npos);
  // The product identifier names the language of the calendar's texts.
  const auto product_language = [](const std::string& ics) {
    const std::size_t at = ics.find("\r\nPRODID:-//VLNOSKOP//vlnoskop ");
    if (at == std::string::npos) return std::string("(no PRODID)");
    const std::size_t end = ics.find("\r\n", at + 2);
    const std::size_t slashes = ics.rfind("//", end);
    return ics.substr(slashes + 2, end - slashes - 2);
  };
  EXPECT_EQ(product_language(english.out), "EN");
  EXPECT_EQ(product_language(czech.out), "CS");
  EXPECT_EQ(product_language(slovak.out), "SK");
}

TEST(CommandLineLanguage, OptionOverEverythingAndAWrongValueIsOneLine) {
  const std::vector<std::string> base = {"agreement", "1.1.2000", "24.1.2000"};
  std::vector<std::string> slovak = base;
  slovak.insert(slovak.end(), {"--lang", "sk"});
  EXPECT_NE(RunWith(slovak, {{"VLNOSKOP_LANG", "en"}, {"LANG", "cs_CZ.UTF-8"}})
                .out.find("Muž  sa  narodil"),
            std::string::npos);
  struct Wrong {
    std::vector<std::string> extra;
    std::map<std::string, std::string> environment;
  };
  for (const Wrong& w : {Wrong{{"--lang", "de"}, {}}, Wrong{{"--lang=xx"}, kCzech},
                         Wrong{{}, {{"VLNOSKOP_LANG", "cz"}}}}) {
    std::vector<std::string> args = base;
    args.insert(args.end(), w.extra.begin(), w.extra.end());
    const LangRun run = RunWith(args, w.environment);
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_EQ(run.out, "");
    ASSERT_FALSE(run.err.empty());
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
  }
}

}  // namespace
}  // namespace vlnoskop

namespace vlnoskop {
namespace {

// --lang offers (in the help, the manual and the completions) exactly the
// catalogue's languages.
TEST(CommandLineLanguage, TheOptionsChoicesAreTheCataloguesLanguages) {
  const cli::CommandDefinition* days = cli::FindCommandDefinition("days");
  ASSERT_NE(days, nullptr);
  const cli::OptionDefinition* lang = cli::FindOption(*days, "lang");
  ASSERT_NE(lang, nullptr);
  std::vector<std::string> offered(lang->choices.begin(), lang->choices.end());
  std::vector<std::string> catalogue;
  for (Language l = 0; l < LanguageCount(); ++l) catalogue.emplace_back(LanguageCode(l));
  EXPECT_EQ(offered, catalogue);
}

}  // namespace
}  // namespace vlnoskop

namespace vlnoskop {
namespace {

std::size_t Columns(const std::string& utf8) {
  std::size_t columns = 0;
  for (char c : utf8) columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return columns;
}

// Every help of the command line in every language: within 79 columns,
// naming each option of its command; the overview naming each command. A
// language's help is its own: English is the Slovak edition's help itself,
// and Czech shares none of its headings.
TEST(CommandLineLanguage, EveryHelpInEveryLanguageFitsAndNamesEveryOption) {
  struct Case {
    std::string code;
    std::string usage;                 // how the help begins
    std::vector<std::string> foreign;  // headings of another language
  };
  for (const Case& c :
       {Case{"sk", "Usage: vlnoskop ", {"Použití:", "Volby:"}},
        Case{"en", "Usage: vlnoskop ", {"Použití:", "Volby:"}},
        Case{"cs", "Použití: vlnoskop ", {"Usage:", "Options:", "Example:", "Exit status:"}}}) {
    const std::map<std::string, std::string> environment{{"VLNOSKOP_LANG", c.code}};
    std::vector<std::pair<std::string, LangRun>> helps = {
        {"help", RunWith({"help"}, environment)},
        {"help help", RunWith({"help", "help"}, environment)}};
    for (const cli::CommandDefinition& command : cli::Commands()) {
      const std::string name(command.name);
      const LangRun help = RunWith({name, "--help"}, environment);
      helps.emplace_back(name + " --help", help);
      EXPECT_EQ(RunWith({name, "-h", "--lang", c.code}, {}).out, help.out) << c.code << " " << name;
      EXPECT_EQ(RunWith({"help", name}, environment).out, help.out) << c.code << " " << name;
      for (const cli::OptionDefinition& option : cli::Options()) {
        if ((option.commands & command.bit) == 0) continue;
        EXPECT_NE(help.out.find(" --" + std::string(option.name) + " "), std::string::npos)
            << c.code << " " << name << " --" << option.name;
      }
      std::string synopsis = cli::Synopsis(command);
      synopsis.resize(synopsis.find(" [OPTIONS]"));
      EXPECT_NE(helps[0].second.out.find("\n  " + synopsis + "\n"), std::string::npos)
          << c.code << " " << synopsis;
    }
    for (const auto& [what, run] : helps) {
      const std::string where = c.code + ": vlnoskop " + what;
      EXPECT_EQ(run.status, 0) << where << run.err;
      EXPECT_EQ(run.out.rfind(c.usage, 0), 0u) << where << "\n" << run.out;
      for (const std::string& heading : c.foreign) {
        EXPECT_EQ(run.out.find(heading), std::string::npos) << where << ": " << heading;
      }
      for (const std::string& line : cli_test::SplitLines(run.out)) {
        EXPECT_LE(Columns(line), 79u) << where << ": " << line;
      }
    }
  }
  // The English help is the Slovak edition's, byte for byte.
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"help"}, {"search", "--help"}}) {
    EXPECT_EQ(RunWith(args, {{"VLNOSKOP_LANG", "en"}}).out, RunWith(args, kPlain).out);
  }
}

// The help follows the locale as the screens do; a wrong VLNOSKOP_LANG
// leaves it in the locale's language rather than refusing to help.
TEST(CommandLineLanguage, HelpFollowsTheLocale) {
  const std::string czech = RunWith({"help"}, kCzech).out;
  EXPECT_EQ(czech.rfind("Použití: vlnoskop COMMAND", 0), 0u) << czech;
  EXPECT_EQ(RunWith({"help"}, {{"VLNOSKOP_LANG", "cs"}, {"LANG", "en_US.UTF-8"}}).out, czech);
  const std::string english = RunWith({"help"}, kPlain).out;
  EXPECT_EQ(english.rfind("Usage: vlnoskop COMMAND", 0), 0u) << english;
  EXPECT_EQ(RunWith({"help"}, {{"VLNOSKOP_LANG", "xx"}, {"LANG", "cs_CZ.UTF-8"}}).out, czech);
  EXPECT_EQ(RunWith({"help"}, {{"VLNOSKOP_LANG", "xx"}, {"LANG", "C"}}).out, english);
}

}  // namespace
}  // namespace vlnoskop

namespace vlnoskop {
namespace {

// The interactive program's --help speaks the language its screens would:
// --lang, VLNOSKOP_LANG, the locale; past a wrong choice, the locale.
TEST(TerminalLanguage, HelpInTheLanguageOfTheScreens) {
  const auto help = [](const std::string& environment, const std::string& args) {
    return cli_test::RunShell("env -i " + environment + " \"" + std::string(VLNOSKOP_BINARY) +
                              "\" " + args + " </dev/null 2>&1");
  };
  const auto english = help("LANG=C.UTF-8", "--help");
  ASSERT_EQ(english.first, 0);
  EXPECT_EQ(english.second.rfind("Usage: vlnoskop", 0), 0u) << english.second;
  const auto czech = help("VLNOSKOP_LANG=cs", "--help");
  ASSERT_EQ(czech.first, 0);
  EXPECT_EQ(czech.second.rfind("Použití: vlnoskop", 0), 0u) << czech.second;
  struct Case {
    std::string environment;
    std::string args;
    bool czech;
  };
  for (const Case& c :
       {Case{"LANG=cs_CZ.UTF-8", "-h", true}, Case{"LANG=C", "--lang cs --help", true},
        Case{"LANG=cs_CZ.UTF-8", "--help --lang=en", false},
        Case{"VLNOSKOP_LANG=en LANG=cs_CZ.UTF-8", "--help", false},
        Case{"LANG=cs_CZ.UTF-8", "--lang xx --help", true},
        Case{"LANG=C", "--lang xx --help", false}, Case{"LANG=de_DE.UTF-8", "--help", false}}) {
    const auto got = help(c.environment, c.args);
    EXPECT_EQ(got.first, 0) << c.environment << " " << c.args;
    EXPECT_EQ(got.second, c.czech ? czech.second : english.second)
        << c.environment << " " << c.args;
  }
  // A wrong argument: its message and the usage line in that language.
  EXPECT_EQ(help("LANG=cs_CZ.UTF-8", "--bogus"),
            std::make_pair(2, std::string("vlnoskop: neznámá volba '--bogus'\n"
                                          "použití: vlnoskop [--quiet] [--lang sk|cs|en] [-h | "
                                          "--help | --version]\n")));
  EXPECT_EQ(
      help("LANG=C", "--quiet x --lang=cs")
          .second.rfind("vlnoskop: nečekaný argument 'x': nejdřív se píše příkaz, až za ním jeho "
                        "volby (například --lang)\n",
                        0),
      0u);
}

}  // namespace
}  // namespace vlnoskop

namespace vlnoskop {
namespace {

// A wrong argument is one line, status 2, in the language of the output:
// --lang or VLNOSKOP_LANG, else the locale for the outputs a person reads
// (the machine formats keep the Slovak edition's English). The language is
// known before the arguments are checked, read as the parser reads them.
TEST(CommandLineLanguage, AWrongArgumentIsOneLineInTheLanguageOfTheOutput) {
  struct Case {
    std::vector<std::string> args;
    std::map<std::string, std::string> environment;
    std::string message;
  };
  const Case cases[] = {
      {{"days", "--bogus", "--lang", "cs"},
       {},
       "vlnoskop days: neznámá volba '--bogus' (viz vlnoskop days --help)"},
      {{"days", "31.4.2000", "--lang=cs"},
       {},
       "vlnoskop days: BIRTH '31.4.2000' neexistuje: duben má 30 dní"},
      {{"search", "1.1.2000", "1.1.2001", "--lang", "cs"},
       {},
       "vlnoskop search: --seek chybí (koho hledáš: ženu, nebo muže)"},
      {{"days", "--bogus"},
       kCzech,
       "vlnoskop days: neznámá volba '--bogus' (viz vlnoskop days --help)"},
      {{"nope"},
       {{"VLNOSKOP_LANG", "cs"}},
       "vlnoskop: 'nope' není příkaz (příkazy: days, agreement, child, search, chart, help; viz "
       "vlnoskop help)"},
      {{"days", "1.1.2000", "--lang", "de"},
       kCzech,
       "vlnoskop days: --lang 'de' není žádná z hodnot sk|cs|en"},
      {{"days", "1.1.2000"},
       {{"VLNOSKOP_LANG", "xx"}, {"LANG", "cs_CZ.UTF-8"}},
       "vlnoskop days: neznámý jazyk 'xx' v VLNOSKOP_LANG (sk, cs nebo en)"},
      // A machine format speaks Czech only when asked to.
      {{"days", "--format", "csv", "--bogus"},
       kCzech,
       "vlnoskop days: unknown option '--bogus' (see vlnoskop days --help)"},
      {{"days", "--format=CSV", "--lang", "cs", "1.1.2000", "x"},
       {},
       "vlnoskop days: FROM 'x' není datum (napiš ho jako 1.3.1995 nebo 1995-03-01)"},
      // "--lang" here is the value of --name, and cs an operand.
      {{"days", "--name", "--lang", "cs", "--bogus"},
       kPlain,
       "vlnoskop days: unknown option '--bogus' (see vlnoskop days --help)"},
      {{"days", "--bogus", "--lang", "en"},
       kCzech,
       "vlnoskop days: unknown option '--bogus' (see vlnoskop days --help)"},
  };
  for (const Case& c : cases) {
    const LangRun run = RunWith(c.args, c.environment);
    std::string joined;
    for (const std::string& a : c.args) joined += " " + a;
    EXPECT_EQ(run.status, 2) << joined;
    EXPECT_EQ(run.out, "") << joined;
    EXPECT_EQ(run.err, c.message + "\n") << joined;
  }
}

// A batch's wrong lines are said in the output's language, each with its
// number, and the right ones answered.
TEST(CommandLineLanguage, BatchLinesAreFaultedInTheLanguageOfTheOutput) {
  cli::StringInput input("1.1.2000\nbad\n29.2.2001\n");
  cli::StringOutput out;
  std::string said;
  cli::CommandIo io;
  io.input = &input;
  io.environment = [](const char*) -> const char* { return nullptr; };
  io.say = [&said](const std::string& line) { said += line; };
  std::string errors;
  const int status =
      cli::RunCommand({"days", "--batch", "--lang", "cs"}, out, errors, cli_test::kClockToday, io);
  EXPECT_EQ(status, 2);
  EXPECT_EQ(said,
            "vlnoskop days: řádek 2: BIRTH 'bad' není datum (napiš ho jako 1.3.1995 nebo "
            "1995-03-01)\n"
            "vlnoskop days: řádek 3: BIRTH '29.2.2001' neexistuje: 29. února bývá jen v letech "
            "dělitelných 4\n");
  EXPECT_NE(out.Text(), "");
}

}  // namespace
}  // namespace vlnoskop

namespace vlnoskop {
namespace {

// The limits the help names are the ones the parser keeps, in every
// language: the longest --name and the longest batch line.
TEST(CommandLineLanguage, TheHelpsLimitsAreTheParsersOwn) {
  const std::string name = std::to_string(cli::kLongestName);
  const std::string line = std::to_string(cli::kLongestBatchLine);
  for (Language l = 0; l < LanguageCount(); ++l) {
    const std::string code(LanguageCode(l));
    const std::string help = RunWith({"days", "--help", "--lang", code}, {}).out;
    const std::size_t at = help.find("\n  --name NAME ");
    ASSERT_NE(at, std::string::npos) << code;
    const std::string name_line = help.substr(at + 1, help.find('\n', at + 1) - at - 1);
    EXPECT_NE(name_line.find(" " + name + " "), std::string::npos) << code << ": " << name_line;
    EXPECT_NE(help.find(" " + line + " "), std::string::npos) << code;
  }
  EXPECT_NE(RunWith({"days", "--help"}, kPlain).out.find("(at most " + name + " bytes)"),
            std::string::npos);
  EXPECT_NE(RunWith({"days", "--help"}, kPlain).out.find("A line may be " + line + " bytes long"),
            std::string::npos);
}

}  // namespace
}  // namespace vlnoskop
