// The command line as a user meets it: where options may stand, the date
// forms, help, every kind of wrong argument, the PNG of the chart, and the
// real binary writing into a pipe that closes.
#include <sys/wait.h>

#include <cstdio>
#include <nlohmann/json.hpp>

#include "cli/cli_date.h"
#include "cli/csv.h"
#include "cli/options.h"
#include "cli_test_support.h"

namespace vlnoskop {
namespace {

using cli_test::RunCli;
using cli_test::RunShell;
using cli_test::TestData;
using testing::ReadBytes;

// Each variant must give the same JSON, byte for byte, as the plain order. It covers an option in
// front, one between the dates with "=", and "--" before the dates. With all three dates given,
// --today must not change the result.
TEST(CommandLine, OptionsStandBeforeOrAfterThePositionals) {
  const auto reference = RunCli({"days", "1.3.1995", "1.3.1995", "5.4.1995", "--format", "json"});
  // Checked before the comparisons, since a refused command prints nothing on standard output and
  // two refused runs would look equal.
  ASSERT_EQ(reference.status, 0);
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"days", "--format", "json", "1.3.1995", "1.3.1995", "5.4.1995"},
           {"days", "1.3.1995", "--format=json", "1.3.1995", "5.4.1995"},
           {"days", "--today", "1.1.2000", "1.3.1995", "1.3.1995", "--format", "json", "5.4.1995"},
           {"days", "--format", "json", "--", "1.3.1995", "1.3.1995", "5.4.1995"}}) {
    EXPECT_EQ(RunCli(args).out, reference.out) << args[1] << " " << args[2];
  }
}

// The case of a value never matters: every word of a value (a format, a
// sex, a kind, a language, a category) is taken in any case and means what
// its own spelling means.
TEST(CommandLine, TheCaseOfAValueNeverMatters) {
  const std::vector<std::string> search = {"search", "--known",  "1.1.2000", "--min",
                                           "90",     "1.1.1990", "31.1.1990"};
  const auto with = [](std::vector<std::string> args, std::initializer_list<std::string> more) {
    args.insert(args.end(), more);
    return args;
  };
  const struct {
    std::vector<std::string> typed, meant;
  } cases[] = {
      {{"days", "1.3.1995", "1.3.1995", "5.4.1995", "--format", "CSV"},
       {"days", "1.3.1995", "1.3.1995", "5.4.1995", "--format", "csv"}},
      {{"days", "1.3.1995", "1.3.1995", "5.4.1995", "--format=Jsonl", "--only",
        "CRITICAL,Positive-PE"},
       {"days", "1.3.1995", "1.3.1995", "5.4.1995", "--format=jsonl", "--only",
        "critical,positive-pe"}},
      {{"agreement", "1.1.1970", "1.1.1971", "--format", "JSON", "--lang", "EN"},
       {"agreement", "1.1.1970", "1.1.1971", "--format", "json", "--lang", "en"}},
      {with(search, {"--seek", "Woman", "--kind", "c", "--format", "Csv"}),
       with(search, {"--seek", "woman", "--kind", "C", "--format", "csv"})},
      {with(search, {"--seek", "MAN", "--kind", "D", "--format", "JSON"}),
       with(search, {"--seek", "man", "--kind", "d", "--format", "json"})},
  };
  for (const auto& c : cases) {
    const auto meant = RunCli(c.meant);
    const auto typed = RunCli(c.typed);
    EXPECT_EQ(meant.status, 0) << c.meant[0] << ": " << meant.err;
    EXPECT_FALSE(meant.out.empty()) << c.meant[0];
    EXPECT_EQ(typed.status, 0) << c.typed[0] << ": " << typed.err;
    EXPECT_EQ(typed.out, meant.out) << c.typed[0];
  }
  // A word that is none in any case is still said as typed.
  EXPECT_EQ(RunCli({"days", "1.3.1995", "--format", "XML"}).err,
            "vlnoskop days: --format 'XML' is not one of text|results|csv|json|jsonl|ics\n");
  EXPECT_EQ(RunCli({"days", "1.3.1995", "--only", "Critical-X"}).err.substr(0, 36),
            "vlnoskop days: --only: 'Critical-X' ");
}

TEST(CommandLine, DatesInEveryFormAreTheSameDate) {
  const auto reference = RunCli({"days", "1.3.1995", "1.3.1995", "5.4.1995", "--format", "csv"});
  for (const auto& [birth, from, to] :
       std::vector<std::tuple<std::string, std::string, std::string>>{
           {"1995-03-01", "1995-03-01", "1995-04-05"},
           {" 1. 3.1995", "01.03.1995", " 5. 4.1995"},
           {"1.3.1995", "1995-03-01", "5.4.1995"}}) {
    EXPECT_EQ(RunCli({"days", birth, from, to, "--format", "csv"}).out, reference.out) << birth;
  }
  // Negative and five-digit years, in ISO form with their sign.
  const auto far = RunCli({"days", "-0042-03-01", "1.3.-42", "5.4.-42", "--format", "json"});
  ASSERT_EQ(far.status, 0) << far.err;
  const auto doc = nlohmann::json::parse(far.out);
  EXPECT_EQ(doc["birth"], "-0042-03-01");
  EXPECT_EQ(doc["to"], "-0042-04-05");
  const auto later =
      RunCli({"days", "+12345-03-01", "1.3.12345", "+012345-04-05", "--format", "json"});
  ASSERT_EQ(later.status, 0) << later.err;
  EXPECT_EQ(nlohmann::json::parse(later.out)["to"], "+12345-04-05");
  // The found days of a range depend only on the day offsets, so the same
  // pattern of offsets comes back for every birth date.
  EXPECT_EQ(
      doc["found"].size(),
      nlohmann::json::parse(
          RunCli({"days", "1.3.1995", "1.3.1995", "5.4.1995", "--format", "json"}).out)["found"]
          .size());
  for (const CalendarDate& date :
       {CalendarDate{1, 1, -32768}, CalendarDate{31, 12, 32767}, CalendarDate{29, 2, 0},
        CalendarDate{1, 1, 10000}, CalendarDate{31, 12, 9999}, CalendarDate{29, 2, -4}}) {
    const std::string iso = cli::IsoDate(date);
    const auto parsed = cli::ParseDateArgument(iso);
    ASSERT_TRUE(parsed.date) << iso << ": " << parsed.error;
    EXPECT_EQ(*parsed.date, date) << iso;
  }
  EXPECT_EQ(cli::IsoDate({1, 1, -32768}), "-32768-01-01");
  EXPECT_EQ(cli::IsoDate({31, 12, 32767}), "+32767-12-31");
  EXPECT_EQ(cli::IsoDate({29, 2, 0}), "0000-02-29");
}

TEST(CommandLine, EveryCommandHasItsHelp) {
  for (const std::string command : {"days", "agreement", "child", "search", "chart"}) {
    const auto run = RunCli({command, "--help"});
    EXPECT_EQ(run.status, 0) << command;
    EXPECT_EQ(run.err, "");
    // rfind starting at position 0 can match only there, so this asks whether the help begins with
    // the usage line.
    EXPECT_EQ(run.out.rfind("Usage: vlnoskop " + command + " ", 0), 0u) << run.out;
    EXPECT_NE(run.out.find("Example:\n  vlnoskop " + command), std::string::npos) << command;
    EXPECT_NE(run.out.find("Dates: D.M.YEAR"), std::string::npos) << command;
    EXPECT_EQ(RunCli({"help", command}).out, run.out);
    // Most commands would refuse this single date as incomplete, so -h has to be acted on before
    // missing arguments are reported.
    EXPECT_EQ(RunCli({command, "1.1.2000", "-h"}).out, run.out) << "help wins over the rest";
  }
  const auto overview = RunCli({"help"});
  EXPECT_EQ(overview.status, 0);
  EXPECT_NE(overview.out.find("days BIRTH"), std::string::npos);
}

// Help at every level: the program's -h, help's own help, the overview's
// synopses the commands' own, every option of a command in its help, and no
// line of any help wider than the terminal's 80 columns.
// A first argument that is no option is meant as a command: one that names
// none (a typing error) is said to be none, with the commands that are,
// rather than answered with the interactive program's usage.
TEST(CommandLine, AWordThatNamesNoCommandIsSaidToBeNone) {
  const std::string commands =
      " is no command (the commands: days, agreement, child, search, chart, help; see vlnoskop "
      "help)\n";
  for (const std::string word : {"serach", "Days", "1.3.1995"}) {
    const auto [status, err] = RunShell("'" + std::string(VLNOSKOP_BINARY) + "' '" + word +
                                        "' 2>&1 >/dev/null </dev/null");
    EXPECT_EQ(status, 2) << word;
    EXPECT_EQ(err, "vlnoskop: '" + word + "'" + commands);
  }
  // The interactive program's own options still go to it.
  const auto [status, err] =
      RunShell("'" + std::string(VLNOSKOP_BINARY) + "' --quiet x 2>&1 >/dev/null </dev/null");
  EXPECT_EQ(status, 2);
  EXPECT_EQ(err.substr(0, 36), "vlnoskop: unexpected argument 'x'\nus");
}

// Help at every level: the program's -h, help's own help, the overview's
// synopses the commands' own, every option of a command in its help, and no
// line of any help wider than the terminal's 80 columns.
TEST(CommandLine, HelpAtEveryLevel) {
  const std::string help_help = RunCli({"help", "--help"}).out;
  EXPECT_EQ(help_help.rfind("Usage: vlnoskop help [COMMAND]\n", 0), 0u) << help_help;
  // The word help, -h and --help after "help" must all give the page about the help command
  // itself, not an error about an unknown command.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"help", "help"}, {"help", "-h"}, {"help", "--help"}}) {
    const auto run = RunCli(args);
    EXPECT_EQ(run.status, 0) << args[1];
    EXPECT_EQ(run.out, help_help) << args[1];
  }
  const std::string overview = RunCli({"help"}).out;
  std::vector<std::string> helps = {overview, help_help};
  // The loop goes through the program's own tables of commands and options, so a new entry is
  // tested here without a change to this test.
  for (const cli::CommandDefinition& command : cli::Commands()) {
    const std::string help = RunCli({std::string(command.name), "--help"}).out;
    helps.push_back(help);
    std::string synopsis = cli::Synopsis(command);
    // The overview shows the synopsis without its options, so it is cut there. Every synopsis must
    // contain " [OPTIONS]": otherwise find returns npos and resize throws.
    synopsis.resize(synopsis.find(" [OPTIONS]"));
    EXPECT_NE(overview.find("\n  " + synopsis + "\n"), std::string::npos) << synopsis;
    for (const cli::OptionDefinition& option : cli::Options()) {
      // The blank after the name keeps an option from being found as the beginning of a longer
      // one.
      const bool listed = help.find(" --" + std::string(option.name) + " ") != std::string::npos;
      // The comparison works both ways: an option that the command takes must be listed, and one
      // whose commands mask lacks the command's bit must not be.
      EXPECT_EQ(listed, (option.commands & command.bit) != 0)
          << command.name << " --" << option.name;
    }
  }
  for (const std::string& help : helps) {
    for (const std::string& line : cli_test::SplitLines(help)) {
      std::size_t columns = 0;
      // Counts characters, not bytes: UTF-8 continuation bytes have the form 10xxxxxx and are
      // skipped, so "ý", two bytes long, adds one column.
      for (char c : line) columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
      // A limit of 79 leaves the last of the 80 columns free.
      EXPECT_LE(columns, 79u) << line;
    }
  }
  // The program itself: -h is --help.
  const auto program_output = [](const std::string& arg) {
    return RunShell("\"" + std::string(VLNOSKOP_BINARY) + "\" " + arg + " </dev/null");
  };
  const auto long_help = program_output("--help");
  const auto short_help = program_output("-h");
  EXPECT_EQ(short_help.first, 0);
  EXPECT_EQ(short_help.second, long_help.second);
  EXPECT_NE(short_help.second.find("Usage: vlnoskop"), std::string::npos);
}

// An argument's control characters are written escaped in its message: the
// message stays one line and nothing reaches the terminal as a sequence; a
// character that shows as nothing is named, so that it is seen.
TEST(CommandLine, ControlCharactersOfAnArgumentAreEscaped) {
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"days", "1.3.1995\n"},
       "vlnoskop days: BIRTH '1.3.1995\\n' is not a date (write it as 1.3.1995 or 1995-03-01)\n"},
      {{"days", "1.3.1995", "--only", "\x1b]0;x\x07"},
       "vlnoskop days: --only: '\\x1b]0;x\\x07' is no category"},
      {{"days", "1.3.1995", "--\x1b[2J"}, "vlnoskop days: unknown option '--\\x1b[2J'"},
      {{"agreement", "1.3.1995",
        "\xc2\x9b"
        "31m"},
       "MAN '\\xc2\\x9b31m' is not a date"},
      {{"agreement", "1.3.1995", "\xff\r"}, "MAN '\\xff\\r' is not a date"},
      // What shows as nothing or as a blank is named: a second byte order
      // mark, a no-break space, a zero-width joiner.
      {{"agreement",
        "\xef\xbb\xbf"
        "1.3.1995",
        "2.3.1995\xc2\xa0"},
       "WOMAN '\\u{FEFF}1.3.1995' is not a date"},
      {{"agreement", "1.3.1995", "2.3.1995\xc2\xa0"}, "MAN '2.3.1995\\u{A0}' is not a date"},
      {{"days", "1.3.1995", "--only", "critical\xe2\x80\x8d"},
       "--only: 'critical\\u{200D}' is no category"},
      {{"help", "da\tys"}, "vlnoskop help: 'da\\tys' is no command\n"},
      {{"child", "1.1.1970", "1.1.1970", "19\x7f"}, "YEAR '19\\x7f' is not a whole number"},
      // A long argument is cut short: the message stays a line to read.
      {{"days", std::string(100'000, '9')},
       "vlnoskop days: BIRTH '" + std::string(60, '9') + "…' is not a date"},
      {{"days", "1.3.1995", "--only", std::string(100'000, 'x')},
       "--only: '" + std::string(60, 'x') + "…' is no category"},
  };
  for (const auto& c : cases) {
    const auto run = RunCli(c.args);
    EXPECT_EQ(run.status, 2) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    EXPECT_LT(run.err.size(), 300u);
    for (char ch : run.err.substr(0, run.err.size() - 1)) {
      const auto byte = static_cast<unsigned char>(ch);
      EXPECT_TRUE(byte >= 0x20 && byte != 0x7F) << run.err;
    }
  }
}

// One line on standard error that names the argument and says why, status 2,
// nothing on standard output.
TEST(CommandLine, EveryWrongArgumentIsOneClearLine) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
    bool clock_before_1901 = false;  // the clock's today is 20.12.1900 (its message: its own)
  };
  const Case cases[] = {
      {{"days", "30.2.1995"},
       "vlnoskop days: BIRTH '30.2.1995' does not exist: February has 28 days"},
      {{"days", "29.2.1995"},
       "BIRTH '29.2.1995' does not exist: 29 February comes only in years divisible by 4"},
      {{"days", "31.4.1995"}, "BIRTH '31.4.1995' does not exist: April has 30 days"},
      {{"days", "1.13.1995"}, "BIRTH '1.13.1995' has no month 13"},
      {{"days", "0.1.1995"}, "BIRTH '0.1.1995' has no day 0"},
      {{"days", "1.1.32768"}, "BIRTH '1.1.32768' has a year outside -32768..32767"},
      {{"days", "tomorrow"}, "BIRTH 'tomorrow' is not a date (write it as 1.3.1995 or 1995-03-01)"},
      {{"days", "1995-3-1"}, "BIRTH '1995-3-1' is not a date"},
      {{"days"}, "vlnoskop days: BIRTH is missing (see vlnoskop days --help)"},
      {{"days", "1.3.1995", "1.1.1995"}, "vlnoskop days: FROM 1.1.1995 lies before BIRTH 1.3.1995"},
      {{"days", "1.3.1995", "--today", "28.2.1995"},
       "vlnoskop days: FROM (today, 28.2.1995) lies before BIRTH 1.3.1995"},
      {{"days", "31.12.32767", "--today", "31.12.32767"},
       "vlnoskop days: TO is missing, and one month after FROM (today, 31.12.32767) lies beyond"},
      {{"days", "1.3.1995", "1.3.1995", "28.2.1995"},
       "vlnoskop days: TO 28.2.1995 lies before FROM 1.3.1995"},
      {{"days", "1.3.1995", "1.3.1995", "1.4.1995", "1.5.1995"},
       "one argument too many: '1.5.1995'"},
      {{"days", "1.3.1995", "--only", "22"}, "vlnoskop days: --only: '22' is no category"},
      {{"days", "1.3.1995", "--only", "critical,"}, "vlnoskop days: --only: '' is no category"},
      {{"days", "1.3.1995", "--only"}, "vlnoskop days: --only needs a value"},
      {{"days", "1.3.1995", "--format", "xml"},
       "vlnoskop days: --format 'xml' is not one of text|results|csv|json|jsonl|ics"},
      {{"days", "1.3.1800", "1.3.1800", "1.4.1800", "--format", "ics"},
       "vlnoskop days: --format ics needs FROM and TO within the years 1901 to 2099"},
      {{"days", "1.3.1995", "--colour"},
       "vlnoskop days: unknown option '--colour' (see vlnoskop days --help)"},
      {{"days", "1.3.1995", "--today", "31.4.2026"},
       "vlnoskop days: --today '31.4.2026' does not exist"},
      {{"days", "31.12.32767", "31.12.32767"},
       "vlnoskop days: TO is missing, and one month after FROM 31.12.32767 lies beyond the year "
       "32767"},
      {{"agreement", "1.3.1995"}, "vlnoskop agreement: MAN is missing"},
      {{"agreement", "1.3.1995", "2.3.1995", "--format", "ics"},
       "vlnoskop agreement: --format 'ics' is not one of text|results|csv|json|jsonl"},
      {{"child", "1.1.1970", "1.1.1970", "next"},
       "vlnoskop child: YEAR 'next' is not a whole number from -2147483648 to 2147483647"},
      {{"search", "--known", "1.1.2000", "--kind", "D", "--min", "90", "1.1.2000", "2.1.2000"},
       "vlnoskop search: --seek is missing (who is sought: a woman or a man)"},
      {{"search", "--seek", "child", "--known", "1.1.2000", "--kind", "D", "--min", "90",
        "1.1.2000", "2.1.2000"},
       "vlnoskop search: --seek 'child' is not one of woman|man"},
      {{"search", "--seek", "man", "--kind", "D", "--min", "90", "1.1.2000", "2.1.2000"},
       "vlnoskop search: --known is missing"},
      {{"search", "--seek", "man", "--known", "1.1.2000", "--kind", "E", "--min", "90", "1.1.2000",
        "2.1.2000"},
       "vlnoskop search: --kind 'E' is not one of A|B|C|D"},
      {{"search", "--seek", "man", "--known", "1.1.2000", "--kind", "D", "--min", "101", "1.1.2000",
        "2.1.2000"},
       "vlnoskop search: --min '101' is not a whole number from 0 to 100"},
      // Blanks before a number are taken by the C library, not by the
      // option.
      {{"search", "--seek", "man", "--known", "1.1.2000", "--kind", "D", "--min", " 5", "1.1.2000",
        "2.1.2000"},
       "vlnoskop search: --min ' 5' is not a whole number from 0 to 100"},
      {{"search", "--seek", "man", "--known", "1.1.2000", "--kind", "D", "--min", "\t5", "1.1.2000",
        "2.1.2000"},
       "vlnoskop search: --min '\\t5' is not a whole number from 0 to 100"},
      // An ISO year has at least four digits.
      {{"days", "995-03-01"}, "vlnoskop days: BIRTH '995-03-01' is not a date"},
      {{"days", "-995-03-01"}, "vlnoskop days: BIRTH '-995-03-01' is not a date"},
      // A year up to 9999 has four digits and no sign; only a later year a
      // plus sign.
      {{"days", "+1995-03-01"}, "vlnoskop days: BIRTH '+1995-03-01' is not a date"},
      {{"days", "01995-03-01"}, "vlnoskop days: BIRTH '01995-03-01' is not a date"},
      {{"days", "+09999-03-01"}, "vlnoskop days: BIRTH '+09999-03-01' is not a date"},
      {{"days", "12345-03-01"}, "vlnoskop days: BIRTH '12345-03-01' is not a date"},
      {{"search", "--seek", "man", "--known", "1.1.2000", "--kind", "D", "1.1.2000", "2.1.2000"},
       "vlnoskop search: --min is missing"},
      {{"search", "--seek", "man", "--known", "1.1.2000", "--kind", "D", "--min", "90", "2.1.2000",
        "1.1.2000"},
       "vlnoskop search: TO 1.1.2000 lies before FROM 2.1.2000"},
      {{"search", "--seek", "man", "--known", "1.1.2000", "--kind", "D", "--min", "90", "2.1.2000"},
       "vlnoskop search: TO is missing"},
      {{"chart", "1.3.1995", "5.3.1995"}, "vlnoskop chart: --png is missing"},
      {{"chart", "5.3.1995", "1.3.1995", "--png", "-"},
       "vlnoskop chart: FROM 1.3.1995 lies before BIRTH 5.3.1995"},
      {{"chart", "5.3.1995", "--png", "-", "--today", "1.3.1995"},
       "vlnoskop chart: FROM (today, 1.3.1995) lies before BIRTH 5.3.1995"},
      {{"help", "dance"}, "vlnoskop help: 'dance' is no command"},
      {{"days", "1.3.1995", "--format", "json", "--format", "csv"},
       "vlnoskop days: --format is given twice"},
      {{"search", "--seek", "man", "--known", "1.1.2000", "--kind", "D", "--min", "90",
        "--seek=woman", "1.1.2000", "2.1.2000"},
       "vlnoskop search: --seek is given twice"},
      // The stamp of an iCalendar file is today: a day calendar programs have.
      {{"days", "1.3.1995", "1.3.1995", "2.3.1995", "--format", "ics", "--today", "1.1.-500"},
       "vlnoskop days: --today 1.1.-500 lies outside the years 1901 to 2099 that --format ics "
       "takes"},
      {{"days", "1.3.1995", "1.3.1995", "2.3.1995", "--format", "ics", "--today", "29.2.1900"},
       "vlnoskop days: --today 29.2.1900 lies outside the years 1901 to 2099"},
      {{"days", "1.3.1995", "1.3.1995", "2.3.1995", "--format", "ics", "--today", "1.1.2100"},
       "vlnoskop days: --today 1.1.2100 lies outside"},
      {{"days", "1.3.1995", "1.3.1995", "2.3.1995", "--format", "ics"},
       "vlnoskop days: today 20.12.1900 lies outside the years 1901 to 2099",
       true},
      {{"days", "1.3.1995", "--remind", "7:30", "--format", "ics"},
       "vlnoskop days: --remind '7:30' is not a time from 00:00 to 23:59"},
      {{"days", "1.3.1995", "--remind", "24:00", "--format", "ics"}, "--remind '24:00' is not"},
      {{"days", "1.3.1995", "--remind", "07:30"},
       "vlnoskop days: --remind is for --format ics only"},
      {{"days", "1.3.1995", "--name", "Jana", "--format", "csv"},
       "vlnoskop days: --name is for --format ics only"},
      {{"days", "1.3.1995", "--name", "", "--format", "ics"}, "vlnoskop days: --name needs a name"},
      {{"days", "1.3.1995", "--name", "Ja\tna", "--format", "ics"},
       "vlnoskop days: --name 'Ja\\tna' holds control characters"},
      {{"days", "--batch", "1.3.1995"},
       "vlnoskop days: --batch reads the operands from standard input, not '1.3.1995'"},
      {{"agreement", "--batch", "--format", "json"},
       "vlnoskop agreement: --batch writes JSON as JSON Lines: use --format jsonl"},
      {{"days", "--batch", "--format", "ics"}, "vlnoskop days: --batch cannot write ics"},
      {{"search", "--batch"}, "vlnoskop search: unknown option '--batch'"},
      {{"help", "days", "more"}, "vlnoskop help: one argument too many: 'more'"},
  };
  for (const Case& c : cases) {
    const auto run = c.clock_before_1901 ? RunCli(c.args, {1900, 12, 20}) : RunCli(c.args);
    std::string words;
    for (const std::string& a : c.args) words += a + " ";
    EXPECT_EQ(run.status, 2) << words;
    EXPECT_EQ(run.out, "") << words;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << words << "\n" << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
  }
}

TEST(CommandLine, CsvQuotesWhatRfc4180Quotes) {
  EXPECT_EQ(cli::CsvRow({"a", "b c", ""}), "a,b c,\r\n");
  // A carriage return alone breaks a line for many readers.
  EXPECT_EQ(cli::CsvRow({"a\rb", "c"}), "\"a\rb\",c\r\n");
  EXPECT_EQ(cli::CsvRow({"x,y", "say \"hi\"", "two\nlines"}),
            "\"x,y\",\"say \"\"hi\"\"\",\"two\nlines\"\r\n");
  EXPECT_EQ(cli::PercentText(91.30434782608695), "91.304348");
  EXPECT_EQ(cli::PercentText(100), "100.000000");
  EXPECT_EQ(cli::WholeText(23000000), "23000000");
  EXPECT_EQ(cli::WholeText(-100000), "-100000");
}

// The same page the terminal shows: the chart fixture of 5 March 2026, 12345
// days after the birth, byte for byte.
TEST(CommandLine, ChartIsThePageAsPng) {
  // From 17 May 1992 to 17 May 2026 there are 34 * 365 + 8 = 12418 days; 73 fewer lead to 5 March,
  // which gives the 12345 days of the fixture. The name "-" sends the image to standard output.
  const auto run = RunCli({"chart", "1992-05-17", "5.3.2026", "--png", "-"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, ReadBytes(TestData("chart/chart_5_march.png")));
  // The process number in the name keeps test runs at the same time out of each other's folder.
  const auto dir =
      std::filesystem::temp_directory_path() / ("vlnoskop-cli-chart-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "graf.png").string();
  // The same chart with the option in front and the two date forms swapped. Written to a file, the
  // image must have the same bytes as before, and standard output stays empty.
  const auto to_file = RunCli({"chart", "--png", path, "17.5.1992", "5.3.2026"});
  EXPECT_EQ(to_file.status, 0);
  EXPECT_EQ(to_file.out, "");
  EXPECT_EQ(ReadBytes(path), run.out);
  std::filesystem::remove_all(dir);
}

// A PNG that cannot be written, whether it cannot be opened or is no image
// file (a device other than /dev/null), is one output error with status 1,
// naming the file and the cause.
TEST(CommandLine, UnwritablePngIsAnOutputError) {
  const std::string folder = std::filesystem::temp_directory_path().string();
  const struct {
    std::string path, cause;
  } cases[] = {
      {"/nonexistent-folder/chart.png", "No such file or directory"},
      {folder, "Is a directory"},
      {"/dev/zero", "not a regular file"},
      {"/dev/full", "not a regular file"},
  };
  for (const auto& c : cases) {
    if (c.path.starts_with("/dev/") && !std::filesystem::exists(c.path)) continue;
    const auto run = RunCli({"chart", "1.3.1995", "5.3.1995", "--png", c.path});
    EXPECT_EQ(run.status, 1) << c.path;
    EXPECT_EQ(run.out, "") << c.path;
    EXPECT_EQ(run.err,
              "vlnoskop chart: cannot write the output: '" + c.path + "': " + c.cause + "\n");
  }
}

// /dev/null is the one device taken: the image is made and thrown away.
TEST(CommandLine, PngToDevNullIsTaken) {
  const auto run = RunCli({"chart", "1.3.1995", "5.3.1995", "--png", "/dev/null"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
}

// The real binary, without a terminal, writing the widest listing into a
// pipe whose reader leaves after one line: it stops quietly with status 0.
TEST(CommandLine, ClosedPipeEndsQuietly) {
  const std::string err =
      (std::filesystem::temp_directory_path() / ("vlnoskop-cli-pipe-" + std::to_string(getpid())))
          .string();
  // Without pipefail the status would be that of head, the last command, and would hide how the
  // program ended; a program killed by SIGPIPE would give 141. bash is called by name because the
  // shell behind popen need not know this option. Errors go to a file, so they can be checked
  // apart from the output.
  const std::string command = "bash -c 'set -o pipefail; \"" + std::string(VLNOSKOP_BINARY) +
                              "\" days 1.1.-32768 1.1.-32768 31.12.32767 2>\"" + err +
                              "\" </dev/null | head -1'";
  const auto [status, out] = RunShell(command);
  EXPECT_EQ(status, 0) << "pipefail: the program's own status";
  EXPECT_EQ(out, "\n") << "the first line: the empty line before the triple critical birth day";
  // A complaint about the broken pipe would end up here, so the file must be empty.
  EXPECT_EQ(ReadBytes(err), "");
  std::filesystem::remove(err);
}

}  // namespace
}  // namespace vlnoskop

namespace vlnoskop {
namespace {

// Output that cannot be written (a full disk) is said, with status 1: a
// subcommand's, and the help and the version of the program itself.
TEST(CommandLine, FullDiskIsReported) {
  const std::string err =
      (std::filesystem::temp_directory_path() / ("vlnoskop-cli-full-" + std::to_string(getpid())))
          .string();
  // An error of a subcommand carries its name after the program's; for --help and --version the
  // program's name stands alone.
  const struct {
    std::string args, message;
  } cases[] = {
      {"days 1.3.1995 1.3.1995 5.4.1995",
       "vlnoskop days: cannot write the output: No space left on device\n"},
      {"--help", "vlnoskop: cannot write the output: No space left on device\n"},
      {"--version", "vlnoskop: cannot write the output: No space left on device\n"},
  };
  for (const auto& c : cases) {
    // Output goes to the device that refuses every write, while errors go to a file. A short text
    // such as the version may fit in an output buffer, and then the failure shows only when the
    // buffer is written out at the end.
    const std::string command = "\"" + std::string(VLNOSKOP_BINARY) + "\" " + c.args +
                                " >/dev/full 2>\"" + err + "\" </dev/null";
    const int status = std::system(command.c_str());
    // The exit status read below has a meaning only if the shell ended normally, so this is
    // asserted first.
    ASSERT_TRUE(WIFEXITED(status)) << c.args;
    EXPECT_EQ(WEXITSTATUS(status), 1) << c.args;
    EXPECT_EQ(ReadBytes(err), c.message) << c.args;
  }
  std::filesystem::remove(err);
}

}  // namespace
}  // namespace vlnoskop
