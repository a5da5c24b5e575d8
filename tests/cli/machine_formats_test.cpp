// The machine formats as their readers take them: numbers that parse as what
// they are, JSON Lines read line by line, many questions in one run, and the
// calendar's reminders read back with libical.
#include <libical/ical.h>
#include <sys/wait.h>

#include <charconv>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "calendar/calendar.h"
#include "cli/cli_date.h"
#include "cli/csv.h"
#include "cli_test_support.h"

namespace vlnoskop {
namespace {

using cli_test::RunCli;
using cli_test::RunShell;
using cli_test::SplitLines;

// Whether the shortest form of the number, as a double, has an exponent:
// the form in which a reader would not take it for a whole number.
bool ShortestFormHasExponent(const std::string& whole) {
  char text[64];
  const auto r = std::to_chars(text, text + sizeof text, std::stod(whole));
  return std::string_view(text, static_cast<std::size_t>(r.ptr - text)).find('e') !=
         std::string_view::npos;
}

std::string IsoOf(const CalendarDate& base, double offset) {
  return cli::IsoDate(DateFromOffset(base, offset, 0));
}

// Every numeric column over windows of the widest ranges (the first and
// last days of the year range, and around round day counts): a count of days
// is a whole number that parses as an integer, a percentage has six
// decimals; in JSON the counts are integers.
TEST(MachineFormats, NumericColumnsAreWholeNumbersAndFixedPercentages) {
  const CalendarDate first{1, 1, -32768};
  std::vector<std::vector<std::string>> runs;
  for (double offset : {0.0, 99990.0, 499990.0, 999990.0, 22999990.0, 23936980.0}) {
    runs.push_back({"days", "1.1.-32768", IsoOf(first, offset), IsoOf(first, offset + 40)});
  }
  runs.push_back({"agreement", "1.1.1700", "14.10.1973"});
  runs.push_back({"agreement", "1.1.-32768", "31.12.32767"});
  runs.push_back({"agreement", "1.1.1970", "1.1.1970"});
  for (double offset : {99990.0, 999990.0, 22999990.0}) {
    runs.push_back({"search", "--seek", "woman", "--known", "1.1.-32768", "--kind", "D", "--min",
                    "0", IsoOf(first, offset), IsoOf(first, offset + 20)});
  }
  runs.push_back({"child", "1.1.1970", "2.2.1971", "-2147483648"});
  const std::regex whole("-?[0-9]+");
  const std::regex percent("[0-9]{1,3}[.][0-9]{6}");
  const std::set<std::string> whole_columns = {"day_offset", "days_apart", "category", "year",
                                               "month"};
  const std::set<std::string> percent_columns = {"physical", "emotional", "intellectual", "factor"};
  bool exponent_possible = false;
  std::size_t checked = 0;
  for (const auto& args : runs) {
    std::vector<std::string> csv_args = args;
    csv_args.insert(csv_args.end(), {"--format", "csv"});
    const auto csv = RunCli(csv_args);
    ASSERT_EQ(csv.status, 0) << csv.err;
    const auto rows = SplitLines(csv.out);
    ASSERT_GT(rows.size(), 1u) << args[0] << " " << args.back();
    std::vector<std::string> header;
    std::stringstream head(rows[0]);
    for (std::string name; std::getline(head, name, ',');) header.push_back(name);
    for (std::size_t r = 1; r < rows.size(); ++r) {
      // The text columns come last and may hold commas: the numbers are
      // among the first fields.
      std::stringstream row(rows[r]);
      std::string field;
      for (std::size_t c = 0; c < header.size() && std::getline(row, field, ','); ++c) {
        if (whole_columns.count(header[c])) {
          EXPECT_TRUE(std::regex_match(field, whole)) << header[c] << " " << rows[r];
          long long value = 0;
          const auto parsed = std::from_chars(field.data(), field.data() + field.size(), value);
          EXPECT_EQ(parsed.ptr, field.data() + field.size()) << field;
          exponent_possible = exponent_possible || ShortestFormHasExponent(field);
          ++checked;
        } else if (percent_columns.count(header[c])) {
          EXPECT_TRUE(std::regex_match(field, percent)) << header[c] << " " << rows[r];
          ++checked;
        }
      }
    }
    if (args[0] == "child") continue;
    std::vector<std::string> json_args = args;
    json_args.insert(json_args.end(), {"--format", "jsonl"});
    for (const std::string& line : SplitLines(RunCli(json_args).out)) {
      const auto doc = nlohmann::json::parse(line);
      for (const char* key : {"day_offset", "days_apart", "category"}) {
        if (doc.contains(key)) {
          EXPECT_TRUE(doc[key].is_number_integer()) << line;
        }
      }
      if (doc.contains("agreement")) {
        for (const auto& [member, value] : doc["agreement"].items()) {
          EXPECT_TRUE(value.is_number()) << member;
          // No more than the six decimals.
          EXPECT_EQ(value.get<double>(), std::stod(cli::PercentText(value.get<double>())))
              << member;
        }
      }
    }
  }
  EXPECT_GT(checked, 500u);
  EXPECT_TRUE(exponent_possible) << "the table holds numbers a shortest form writes with e+";
  // The agreement of 1.1.1700 and 14.10.1973, exactly: 100000 days apart.
  EXPECT_EQ(SplitLines(RunCli({"agreement", "1.1.1700", "14.10.1973", "--format", "csv"}).out)[1],
            "1700-01-01,1973-10-14,100000,65.217391,14.285714,39.393939,39.630000,KOZOROŽEC,VÁHY");
}

// JSON Lines: every line one object, and together the found days (matches)
// of the one document, in order.
TEST(MachineFormats, JsonLinesReadBackLineByLine) {
  const std::vector<std::vector<std::string>> questions = {
      {"days", "1.3.1995", "1.3.1995", "31.12.1996", "--only", "critical,positive-pei"},
      {"search", "--seek", "man", "--known", "1.1.2000", "--kind", "C", "--min", "90", "1.1.1990",
       "31.12.2010"}};
  for (const auto& question : questions) {
    auto json_args = question;
    json_args.insert(json_args.end(), {"--format", "json"});
    auto lines_args = question;
    lines_args.insert(lines_args.end(), {"--format", "jsonl"});
    const auto doc = nlohmann::json::parse(RunCli(json_args).out);
    const auto& items = doc[question[0] == "days" ? "found" : "matches"];
    const auto run = RunCli(lines_args);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_FALSE(run.out.empty());
    EXPECT_EQ(run.out.back(), '\n');
    std::istringstream in(run.out);
    std::size_t i = 0;
    for (std::string line; std::getline(in, line); ++i) {
      ASSERT_LT(i, items.size());
      EXPECT_EQ(nlohmann::json::parse(line), items[i]) << line;
    }
    EXPECT_EQ(i, items.size());
    EXPECT_GT(i, 10u);
  }
}

// Three questions, the second wrong: the others answered in order, as each
// alone is answered; the wrong one named by its line number; status 2.
TEST(MachineFormats, BatchAnswersEveryLineAndNamesTheWrongOne) {
  const std::string input =
      "# woman man\n"
      "15.3.1970 10.5.1968\n"
      "\n"
      "31.2.1970 10.5.1968\n"
      "  1.1.1980\t2.2.1979  \n";
  struct Case {
    std::vector<std::string> args;
    std::vector<std::vector<std::string>> alone;  // the first and third line alone
    std::string error;
  };
  const Case cases[] = {
      {{"agreement", "--batch"},
       {{"agreement", "15.3.1970", "10.5.1968"}, {"agreement", "1.1.1980", "2.2.1979"}},
       "vlnoskop agreement: line 4: WOMAN '31.2.1970' does not exist: February has 28 days"},
      {{"agreement", "--batch", "--format", "csv"},
       {{"agreement", "15.3.1970", "10.5.1968", "--format", "csv"},
        {"agreement", "1.1.1980", "2.2.1979", "--format", "csv"}},
       "line 4: WOMAN"},
      {{"agreement", "--batch", "--format", "jsonl"},
       {{"agreement", "15.3.1970", "10.5.1968", "--format", "json"},
        {"agreement", "1.1.1980", "2.2.1979", "--format", "json"}},
       "line 4: WOMAN"},
      {{"agreement", "--batch", "--format", "results"},
       {{"agreement", "15.3.1970", "10.5.1968", "--format", "results"},
        {"agreement", "1.1.1980", "2.2.1979", "--format", "results"}},
       "line 4: WOMAN"},
  };
  for (const Case& c : cases) {
    cli::StringInput in(input);
    cli::StringOutput out;
    std::string errors;
    cli::CommandIo io;
    io.input = &in;
    const int status = cli::RunCommand(c.args, out, errors, cli_test::kClockToday, io);
    EXPECT_EQ(status, 2);
    EXPECT_NE(errors.find(c.error), std::string::npos) << errors;
    EXPECT_EQ(errors.find('\n'), errors.size() - 1) << "one line: " << errors;
    const std::string first = RunCli(c.alone[0]).out, third = RunCli(c.alone[1]).out;
    const std::string format = c.args.size() > 2 ? c.args[3] : "text";
    if (format == "text") {
      EXPECT_EQ(out.Text(), first + "\n" + third);
    } else if (format == "csv") {
      const auto header_end = third.find("\r\n") + 2;
      EXPECT_EQ(out.Text(), first + third.substr(header_end)) << "one header";
    } else {
      EXPECT_EQ(out.Text(), first + third);
    }
  }
  // days and child put the operands first in CSV; with every line right the
  // status is 0.
  cli::StringInput days_in("1.3.1995 1.3.1995 10.3.1995\n1.3.1995 1.4.1995 3.4.1995\n");
  cli::StringOutput days_out;
  std::string days_errors;
  cli::CommandIo days_io;
  days_io.input = &days_in;
  EXPECT_EQ(cli::RunCommand({"days", "--batch", "--format", "csv", "--only", "critical"}, days_out,
                            days_errors, cli_test::kClockToday, days_io),
            0);
  EXPECT_EQ(days_errors, "");
  const auto rows = SplitLines(days_out.Text());
  ASSERT_GE(rows.size(), 3u);
  EXPECT_EQ(rows[0], "birth,from,to,date,day_offset,category,name,text");
  EXPECT_EQ(rows[1].rfind("1995-03-01,1995-03-01,1995-03-10,1995-03-01,0,7,", 0), 0u) << rows[1];
  EXPECT_EQ(rows.back().rfind("1995-03-01,1995-04-01,1995-04-03,", 0), 0u) << rows.back();
  cli::StringInput child_in("1.1.1970 2.2.1971 1995\n");
  cli::StringOutput child_out;
  cli::CommandIo child_io;
  child_io.input = &child_in;
  EXPECT_EQ(cli::RunCommand({"child", "--batch", "--format", "csv"}, child_out, days_errors,
                            cli_test::kClockToday, child_io),
            0);
  EXPECT_EQ(SplitLines(child_out.Text())[0], "woman,man,year,month,days,verdict,text");
  EXPECT_EQ(SplitLines(child_out.Text()).size(), 61u);
}

// How a batch line is read: a byte order mark before the first line is no
// part of its first operand; a line with a tab is split at its tabs only, so
// that a date there may hold blanks, and an empty field is an operand; a
// wrong date is named before a count of operands that is wrong; a huge line
// gives a short message.
TEST(MachineFormats, BatchLinesAreSplitAsTheHelpSays) {
  const auto batch = [](const std::vector<std::string>& args, const std::string& input) {
    cli::StringInput in(input);
    cli::StringOutput out;
    cli_test::CliRun run;
    cli::CommandIo io;
    io.input = &in;
    run.status = cli::RunCommand(args, out, run.err, cli_test::kClockToday, io);
    run.out = out.Text();
    return run;
  };
  const std::string alone = RunCli({"agreement", "1.3.1995", "10.5.1968", "--format", "csv"}).out;
  const struct {
    std::string input;
    std::string error;  // empty: the line is answered as the row above
  } cases[] = {
      {"1.3.1995 10.5.1968\n", ""},
      {"\xEF\xBB\xBF"
       "1.3.1995 10.5.1968\r\n",
       ""},
      {" 1. 3.1995 \t10.5. 1968\r\n", ""},
      {"1.3.1995\t\t10.5.1968\n", "line 1: MAN is empty"},
      {"# \xEF\xBB\xBF\n\xEF\xBB\xBF"
       "1.3.1995 10.5.1968\n",
       "line 2: WOMAN '\\u{FEFF}1.3.1995' is not a date"},
      {" 1. 3.1995 10.5.1968\n", "line 1: WOMAN '1.' is not a date"},
      {"bad\n", "line 1: WOMAN 'bad' is not a date"},
      {"1.3.1995 31.2.1968\n", "line 1: MAN '31.2.1968' does not exist"},
      {"1.3.1995\n", "line 1: MAN is missing"},
      {"1.3.1995 10.5.1968 x\n", "line 1: one argument too many: 'x'"},
      {std::string(3'000'000, '7') + "\n", "line 1: longer than 4096 bytes"},
  };
  for (const auto& c : cases) {
    const auto run = batch({"agreement", "--batch", "--format", "csv"}, c.input);
    if (c.error.empty()) {
      EXPECT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(run.out, alone) << c.input;
    } else {
      EXPECT_EQ(run.status, 2) << c.input.substr(0, 80);
      EXPECT_NE(run.err.find("vlnoskop agreement: " + c.error), std::string::npos) << run.err;
      EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line";
      EXPECT_LT(run.err.size(), 200u);
    }
  }
  // The tab form for days too: its three dates, each with blanks.
  const auto days =
      batch({"days", "--batch", "--format", "csv"}, " 1. 3.1995\t1. 3.1995\t 3.3.1995\n");
  EXPECT_EQ(days.status, 0) << days.err;
  EXPECT_EQ(SplitLines(days.out)[1].rfind("1995-03-01,1995-03-01,1995-03-03,", 0), 0u) << days.out;
}

// The real binary reads the batch from its standard input, and says a wrong
// line on standard error as it comes.
TEST(MachineFormats, BatchThroughTheBinary) {
  const std::string err =
      (std::filesystem::temp_directory_path() / ("vlnoskop-batch-err-" + std::to_string(getpid())))
          .string();
  const std::string command =
      "printf '15.3.1970 10.5.1968\\nnonsense\\n1.1.1980 2.2.1979\\n' | \"" +
      std::string(VLNOSKOP_BINARY) + "\" agreement --batch --format jsonl 2>'" + err + "'";
  const auto [status, out] = RunShell(command);
  EXPECT_EQ(status, 2);
  const auto lines = SplitLines(out);
  ASSERT_EQ(lines.size(), 2u) << out;
  EXPECT_EQ(nlohmann::json::parse(lines[0])["man"]["birth"], "1968-05-10");
  EXPECT_EQ(nlohmann::json::parse(lines[1])["man"]["birth"], "1979-02-02");
  EXPECT_EQ(testing::ReadBytes(err),
            "vlnoskop agreement: line 2: WOMAN 'nonsense' is not a date (write it as 1.3.1995 or "
            "1995-03-01)\n");
  std::filesystem::remove(err);
}

// The calendar with --name and --remind: the name in the calendar's name and
// each title, and a reminder per event at that time of the day, read back
// with libical, the whole passing libical's restriction check.
TEST(MachineFormats, RemindersReadBackWithLibical) {
  const auto run = RunCli({"days", "1.3.1995", "1.3.1995", "5.4.1995", "--format", "ics", "--name",
                           "Jana Nováková", "--remind", "07:30", "--today", "20.12.2026"});
  ASSERT_EQ(run.status, 0) << run.err;
  icalcomponent* calendar = icalparser_parse_string(run.out.c_str());
  ASSERT_NE(calendar, nullptr);
  EXPECT_EQ(icalrestriction_check(calendar), 1);
  EXPECT_EQ(icalcomponent_count_errors(calendar), 0);
  icalproperty* name = icalcomponent_get_first_property(calendar, ICAL_X_PROPERTY);
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(std::string(icalproperty_get_x_name(name)), "X-WR-CALNAME");
  EXPECT_EQ(std::string(icalproperty_get_x(name)), "VLNOSKOP Jana Nováková");
  int events = 0;
  for (icalcomponent* event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
       event != nullptr;
       event = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT), ++events) {
    const std::string summary = icalcomponent_get_summary(event);
    EXPECT_EQ(summary.rfind("Jana Nováková: ", 0), 0u) << summary;
    icalcomponent* alarm = icalcomponent_get_first_component(event, ICAL_VALARM_COMPONENT);
    ASSERT_NE(alarm, nullptr) << summary;
    EXPECT_EQ(icalcomponent_get_next_component(event, ICAL_VALARM_COMPONENT), nullptr);
    icalproperty* action = icalcomponent_get_first_property(alarm, ICAL_ACTION_PROPERTY);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(icalproperty_get_action(action), ICAL_ACTION_DISPLAY);
    icalproperty* description = icalcomponent_get_first_property(alarm, ICAL_DESCRIPTION_PROPERTY);
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(std::string(icalproperty_get_description(description)), summary);
    icalproperty* trigger = icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY);
    ASSERT_NE(trigger, nullptr);
    // Relative to the start of the day (local midnight): 7 h 30 min later.
    const icaltriggertype t = icalproperty_get_trigger(trigger);
    EXPECT_TRUE(icaltime_is_null_time(t.time));
    EXPECT_EQ(icaldurationtype_as_int(t.duration), 7 * 3600 + 30 * 60);
    EXPECT_EQ(icalproperty_get_first_parameter(trigger, ICAL_RELATED_PARAMETER) == nullptr ||
                  icalparameter_get_related(icalproperty_get_first_parameter(
                      trigger, ICAL_RELATED_PARAMETER)) == ICAL_RELATED_START,
              true);
  }
  EXPECT_EQ(events, 16);
  icalcomponent_free(calendar);
  // Without --remind, no alarm; the same name keeps the same UIDs, another
  // name (a second person of the same birth date) others.
  const auto plain = RunCli({"days", "1.3.1995", "1.3.1995", "5.4.1995", "--format", "ics",
                             "--name", "Jana Nováková", "--today", "20.12.2026"});
  EXPECT_EQ(plain.out.find("BEGIN:VALARM"), std::string::npos);
  const auto uids = [](const std::string& ics) {
    std::set<std::string> found;
    for (const std::string& line : SplitLines(ics))
      if (line.rfind("UID:", 0) == 0) found.insert(line);
    return found;
  };
  EXPECT_EQ(uids(plain.out), uids(run.out));
  const auto other = RunCli({"days", "1.3.1995", "1.3.1995", "5.4.1995", "--format", "ics",
                             "--name", "Eva", "--today", "20.12.2026"});
  std::set<std::string> both = uids(other.out);
  both.merge(uids(run.out));
  EXPECT_EQ(both.size(), 32u);
}

// The calendar's name is a TEXT value as the titles are: its semicolon, comma
// and backslash escaped, so that every reader takes the name back whole; a
// long one folded into lines of at most 75 octets.
TEST(MachineFormats, CalendarNameIsEscapedAsTheTitles) {
  std::string long_name;
  for (int i = 0; i < 50; ++i) long_name += "ž";
  for (const std::string& name : {std::string("Ja;na,\\x"), long_name, std::string("a,b;c d")}) {
    const auto run = RunCli({"days", "1.3.1995", "1.3.1995", "10.3.1995", "--format", "ics",
                             "--name", name, "--today", "20.12.2026"});
    ASSERT_EQ(run.status, 0) << run.err;
    for (const std::string& line : SplitLines(run.out)) EXPECT_LE(line.size(), 75u) << line;
    icalcomponent* calendar = icalparser_parse_string(run.out.c_str());
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(icalcomponent_count_errors(calendar), 0);
    icalproperty* property = icalcomponent_get_first_property(calendar, ICAL_X_PROPERTY);
    ASSERT_NE(property, nullptr);
    EXPECT_EQ(std::string(icalproperty_get_x_name(property)), "X-WR-CALNAME");
    EXPECT_EQ(std::string(icalproperty_get_x(property)), "VLNOSKOP " + name);
    icalcomponent* event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(std::string(icalcomponent_get_summary(event)).rfind(name + ": ", 0), 0u);
    icalcomponent_free(calendar);
  }
  // Written as the title writes the name.
  const auto run = RunCli({"days", "1.3.1995", "1.3.1995", "10.3.1995", "--format", "ics", "--name",
                           "Ja;na,\\x", "--today", "20.12.2026"});
  EXPECT_NE(run.out.find("\r\nX-WR-CALNAME:VLNOSKOP Ja\\;na\\,\\\\x\r\n"), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("\r\nSUMMARY:Ja\\;na\\,\\\\x: "), std::string::npos) << run.out;
}

// Without --today, today is the local date of the time zone TZ: at any
// moment the zones 14 hours east and 12 hours west of UTC, 26 hours apart,
// are on different dates, and the one east is later.
TEST(MachineFormats, TodayIsTheDateOfTheTimeZone) {
  const auto from = [](const std::string& zone) {
    const std::string command = "TZ='" + zone + "' \"" + std::string(VLNOSKOP_BINARY) +
                                "\" days 1.1.1900 --format json </dev/null";
    const std::string out = RunShell(command).second;
    return *cli::ParseDateArgument(nlohmann::json::parse(out)["from"].get<std::string>()).date;
  };
  const CalendarDate east = from("<+14>-14"), west = from("<-12>12");
  const double days = DaysBetween(west, east);
  EXPECT_GE(days, 1) << cli::IsoDate(west) << " " << cli::IsoDate(east);
  EXPECT_LE(days, 2) << cli::IsoDate(west) << " " << cli::IsoDate(east);
}

}  // namespace
}  // namespace vlnoskop
