// vlnoskop days against the biorhythm section's own results: the 1995
// example in every format, the category filter, and random ranges.
#include <libical/ical.h>

#include <nlohmann/json.hpp>
#include <random>
#include <set>

#include "calendar/calendar.h"
#include "calendar/date_text.h"
#include "cli/categories.h"
#include "cli/cli_date.h"
#include "cli_test_support.h"
#include "core/day_classification.h"

namespace vlnoskop {
namespace {

using cli_test::InteractiveTest;
using cli_test::RunCli;
using cli_test::SplitLines;
using cli_test::TestData;
using testing::ReadBytes;

const std::vector<std::string> kExample = {"days", "1.3.1995", "1.3.1995", "5.4.1995"};

std::vector<std::string> With(std::vector<std::string> args,
                              std::initializer_list<std::string> more) {
  args.insert(args.end(), more);
  return args;
}

// A found day as the results file of the section names it.
struct Found {
  DayCategory category;
  CalendarDate date;
};

// The found days of a biorhythm results file: every line that is not empty
// is a category's summary title and a date.
std::vector<Found> FoundDaysOfResultsFile(const std::string& bytes) {
  std::vector<Found> found;
  for (const std::string& line : SplitLines(bytes)) {
    if (line.empty()) continue;
    bool known = false;
    for (int i = 0; i < kDayCategoryCount && !known; ++i) {
      const CategoryText& t = TextOf(CategoryAt(i));
      const std::string title = std::string(static_cast<std::size_t>(t.leading_blanks), ' ') +
                                std::string(t.summary_title);
      if (line.size() == title.size() + 10 && line.compare(0, title.size(), title) == 0) {
        found.push_back({CategoryAt(i), ParseDateLine(line.substr(title.size()))});
        known = true;
      }
    }
    EXPECT_TRUE(known) << "not a found day: " << KamToUtf8(line);
  }
  return found;
}

class DaysCommandTest : public InteractiveTest {};

TEST_F(DaysCommandTest, ResultsAreTheSectionsResultsFile) {
  const auto run = RunCli(With(kExample, {"--format", "results"}));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, ReadBytes(TestData("biorhythm/example_1995.txt")));
  EXPECT_EQ(run.out, BiorhythmFile("1.3.1995", "1.3.1995", "5.4.1995", nullptr, 2));
}

// The text is the listing of the section's pages, as the screen showed each
// page while its chart question waited, one page after the other.
TEST_F(DaysCommandTest, TextIsTheListingOfTheScreens) {
  testing::SnapshotConsole console;
  console.AddKeys("n1.3.1995\r1.3.1995\r5.4.1995\ran");
  const std::size_t first_chart_question = 1 + 9 + 9 + 9 + 2;
  console.AddKeys("nn");
  BiorhythmSection(console);
  std::string listing;
  for (std::size_t key : {first_chart_question, first_chart_question + 1}) {
    const TextScreen& screen = console.ScreenAtKey(key);
    ASSERT_NE(screen.RowText(24).find("grafické zobrazenie"), std::string::npos) << screen.Dump();
    int last = 21;
    while (screen.RowText(last).empty()) --last;
    for (int row = 4; row <= last; ++row) listing += screen.RowText(row) + "\n";
  }
  const auto run = RunCli(kExample);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, listing);
}

TEST_F(DaysCommandTest, NothingFoundSaysSoAsTheSectionDoes) {
  const auto none = RunCli({"days", "1.3.1995", "2.3.1995", "3.3.1995", "--only", "critical-pei"});
  EXPECT_EQ(none.status, 0);
  EXPECT_EQ(none.out, std::string(23, ' ') + "Je mi ľúto, ale nič som nenašiel.\n");
  CategorySelection triple_critical{};
  triple_critical[6] = true;
  const auto file =
      RunCli({"days", "1.3.1995", "2.3.1995", "3.3.1995", "--only", "7", "--format", "results"});
  EXPECT_EQ(file.out, "\r\n\r\n\r\n\r\n") << "a file of four empty lines";
  EXPECT_EQ(file.out, BiorhythmFile("1.3.1995", "2.3.1995", "3.3.1995", &triple_critical, 1));
}

// When the last page of 33 days finds nothing, the listing ends as the
// screen does: with "nič viac" after pages with findings, "nič" when there
// were none; when the last page found something, with its last day.
TEST_F(DaysCommandTest, AnEmptyLastPageSaysSoAsTheScreenDoes) {
  const std::string more = std::string(21, ' ') + "Je mi ľúto, ale nič viac som nenašiel.\n";
  const std::string triple =
      "\n 3 - KRÁT  KRITICKÝ deň vo FYZICKOM, CITOVOM A INTELEKTUÁLNOM cykle: 1. 3.1995\n\n";
  struct Case {
    std::string to, out;
  };
  const Case cases[] = {
      {"2.4.1995", triple},         // the one page of 33 days, with its finding
      {"3.4.1995", triple + more},  // a second page, of one day without findings
      {"31.12.1995", triple + more},
  };
  for (const Case& c : cases) {
    const auto run = RunCli({"days", "1.3.1995", "1.3.1995", c.to, "--only", "critical-pei"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, c.out) << c.to;
  }
  // The screen of the section for the same answers shows the same line.
  testing::SnapshotConsole console;
  CategorySelection triple_critical{};
  triple_critical[6] = true;
  std::string keys = "n1.3.1995\r1.3.1995\r3.4.1995\rn";
  for (int number : {1, 2, 3, 8, 9, 10, 15, 16, 17, 4, 5, 6, 11, 12, 13, 18, 19, 20, 7, 14, 21})
    keys += number == 7 ? "a" : "n";
  console.AddKeys(keys + "nnx");  // no results file, no chart of the first page
  try {
    BiorhythmSection(console);
  } catch (const KeysExhausted&) {
  }
  bool shown = false;
  for (std::size_t k = 0; k < console.KeysRead(); ++k) {
    for (int row = 1; row <= 25; ++row)
      shown = shown || console.ScreenAtKey(k).RowText(row) + "\n" == more;
  }
  EXPECT_TRUE(shown) << console.Screen().Dump();
}

// Each CSV row is one found day of the section's results file, in its order.
TEST_F(DaysCommandTest, CsvRowsAreTheFoundDays) {
  const auto expected = FoundDaysOfResultsFile(ReadBytes(TestData("biorhythm/example_1995.txt")));
  ASSERT_EQ(expected.size(), 16u);
  const auto run = RunCli(With(kExample, {"--format", "csv"}));
  EXPECT_EQ(run.status, 0);
  const std::vector<std::string> rows = SplitLines(run.out);
  ASSERT_EQ(rows.size(), expected.size() + 1);
  EXPECT_EQ(rows[0], "date,day_offset,category,name,text");
  EXPECT_EQ(run.out.find('\n'), run.out.find("\r\n") + 1) << "rows end in CR LF";
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const Found& f = expected[i];
    const std::string text = cli::CalendarText(f.category);
    const bool quoted = text.find(',') != std::string::npos;
    EXPECT_EQ(rows[i + 1],
              cli::IsoDate(f.date) + "," +
                  std::to_string(static_cast<long long>(DaysBetween({1, 3, 1995}, f.date))) + "," +
                  std::to_string(CategoryIndex(f.category) + 1) + "," +
                  cli::CategoryName(f.category) + "," + (quoted ? "\"" + text + "\"" : text));
  }
  EXPECT_EQ(rows[1],
            "1995-03-01,0,7,critical-pei,\"trojnásobne kritický deň vo fyzickom, citovom a "
            "intelektuálnom cykle\"");
}

TEST_F(DaysCommandTest, JsonParsesBackToTheFoundDays) {
  const auto expected = FoundDaysOfResultsFile(ReadBytes(TestData("biorhythm/example_1995.txt")));
  const auto run = RunCli(With(kExample, {"--format", "json"}));
  EXPECT_EQ(run.status, 0);
  const nlohmann::json doc = nlohmann::json::parse(run.out);
  EXPECT_EQ(doc["command"], "days");
  EXPECT_EQ(doc["birth"], "1995-03-01");
  EXPECT_EQ(doc["from"], "1995-03-01");
  EXPECT_EQ(doc["to"], "1995-04-05");
  EXPECT_EQ(doc["categories"].size(), 21u);
  const nlohmann::json& found = doc["found"];
  ASSERT_EQ(found.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(found[i]["date"], cli::IsoDate(expected[i].date));
    EXPECT_EQ(found[i]["category"], CategoryIndex(expected[i].category) + 1);
    EXPECT_EQ(found[i]["name"], cli::CategoryName(expected[i].category));
    EXPECT_EQ(found[i]["text"], cli::CalendarText(expected[i].category));
    EXPECT_EQ(found[i]["day_offset"], DaysBetween({1, 3, 1995}, expected[i].date));
  }
}

// libical's own parser reads the file back: one all-day event per found day,
// a UID per person, day and category, the stamp from --today.
TEST_F(DaysCommandTest, IcsParsesBackWithLibical) {
  const auto expected = FoundDaysOfResultsFile(ReadBytes(TestData("biorhythm/example_1995.txt")));
  const auto run = RunCli(With(kExample, {"--format", "ics", "--today", "2026-12-20"}));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.substr(0, 15), "BEGIN:VCALENDAR");
  icalcomponent* calendar = icalparser_parse_string(run.out.c_str());
  ASSERT_NE(calendar, nullptr);
  EXPECT_EQ(icalcomponent_isa(calendar), ICAL_VCALENDAR_COMPONENT);
  EXPECT_EQ(icalcomponent_count_errors(calendar), 0);
  std::set<std::string> uids;
  std::vector<std::size_t> event_starts;
  for (std::size_t at = run.out.find("BEGIN:VEVENT"); at != std::string::npos;
       at = run.out.find("BEGIN:VEVENT", at + 1))
    event_starts.push_back(at);
  ASSERT_EQ(event_starts.size(), expected.size());
  std::size_t i = 0;
  for (icalcomponent* event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
       event != nullptr;
       event = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT), ++i) {
    ASSERT_LT(i, expected.size());
    const icaltimetype start = icalcomponent_get_dtstart(event);
    const icaltimetype end = icalcomponent_get_dtend(event);
    EXPECT_TRUE(start.is_date);
    EXPECT_EQ(
        CalendarDate(static_cast<std::uint8_t>(start.day), static_cast<std::uint8_t>(start.month),
                     static_cast<std::int16_t>(start.year)),
        expected[i].date);
    EXPECT_EQ(
        icaltime_compare_date_only(icaltime_add(start, icaldurationtype_from_int(86400)), end), 0);
    // Whose day it is, then the day's phrase as a title.
    std::string title = cli::CalendarText(expected[i].category);
    title[0] = static_cast<char>(title[0] - 'a' + 'A');
    EXPECT_EQ(std::string(icalcomponent_get_summary(event)), "Nar. 1.3.1995: " + title);
    std::vector<std::string> categories;
    for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_CATEGORIES_PROPERTY);
         p != nullptr; p = icalcomponent_get_next_property(event, ICAL_CATEGORIES_PROPERTY)) {
      categories.emplace_back(icalproperty_get_categories(p));
    }
    const char* kinds[] = {"Kritický deň", "Pozitívny deň", "Negatívny deň"};
    const char* kind = kinds[static_cast<int>(KindOf(expected[i].category))];
    EXPECT_EQ(categories, (std::vector<std::string>{"VLNOSKOP", kind}));
    // Written as one property holding the list, as every calendar reads it.
    const std::size_t event_at = event_starts.at(i);
    const std::size_t line = run.out.find("\r\nCATEGORIES", event_at);
    EXPECT_EQ(run.out.substr(line, run.out.find("\r\n", line + 2) - line),
              "\r\nCATEGORIES:VLNOSKOP," + std::string(kind));
    EXPECT_GT(run.out.find("\r\nCATEGORIES", line + 2), run.out.find("END:VEVENT", event_at));
    uids.insert(icalcomponent_get_uid(event));
    const icaltimetype stamp = icalcomponent_get_dtstamp(event);
    EXPECT_EQ(std::string(icaltime_as_ical_string(stamp)), "20261220T000000Z");
  }
  EXPECT_EQ(i, expected.size());
  EXPECT_EQ(uids.size(), expected.size()) << "every found day has a UID of its own";
  EXPECT_EQ(std::string(icalcomponent_get_summary(
                icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT))),
            "Nar. 1.3.1995: Trojnásobne kritický deň vo fyzickom, citovom a intelektuálnom cykle");
  // A file for import: no METHOD (an iTIP message's, which would then need
  // an ORGANIZER), and libical's own restriction check finds nothing.
  EXPECT_EQ(icalcomponent_get_first_property(calendar, ICAL_METHOD_PROPERTY), nullptr);
  EXPECT_EQ(icalrestriction_check(calendar), 1);
  EXPECT_EQ(icalcomponent_count_errors(calendar), 0);
  icalcomponent_free(calendar);
  // The same question gives the same file, UIDs included.
  EXPECT_EQ(RunCli(With(kExample, {"--format", "ics", "--today", "20.12.2026"})).out, run.out);
}

// --only names the categories by number, name or kind; the result is the
// section's with the same answers on its selection screens.
TEST_F(DaysCommandTest, OnlyIsTheSectionsSelection) {
  CategorySelection selection{};
  for (int number : {1, 2, 3, 4, 5, 6, 7, 11, 19, 21})
    selection[static_cast<std::size_t>(number - 1)] = true;
  const std::string expected = BiorhythmFile("1.3.1995", "1.3.1995", "31.12.1996", &selection, 40);
  for (const std::string only :
       {"critical,11,negative-ei,21", "1,2,3,4,5,6,7,positive-pe,19,negative-pei"}) {
    const auto run = RunCli(
        {"days", "1.3.1995", "1.3.1995", "31.12.1996", "--only", only, "--format", "results"});
    EXPECT_EQ(run.status, 0) << only;
    EXPECT_EQ(run.out, expected) << only;
  }
}

// For random birth dates, ranges and selections over the whole year range,
// the results are the section's results file for the same answers.
TEST_F(DaysCommandTest, ResultsEqualTheSectionsFileForRandomQuestions) {
  std::mt19937 random(20261220);
  std::uniform_int_distribution<int> year(-32768, 32767);
  std::uniform_int_distribution<int> month(1, 12);
  std::uniform_int_distribution<int> day(1, 31);
  std::uniform_int_distribution<int> ahead(0, 40000);
  std::uniform_int_distribution<int> length(0, 1500);
  std::bernoulli_distribution all(0.4), flag(0.5);
  for (int n = 0; n < 40; ++n) {
    CalendarDate birth{static_cast<std::uint8_t>(day(random)),
                       static_cast<std::uint8_t>(month(random)),
                       static_cast<std::int16_t>(year(random))};
    if (!IsValidDate(birth)) birth.day = 28;
    // The range from some day after the birth, within the 16-bit years.
    const double last_day = DaysBetween(birth, {31, 12, 32767});
    const double start = std::min<double>(ahead(random), last_day);
    const double end = std::min<double>(start + length(random), last_day);
    const CalendarDate from = DateFromOffset(birth, start, 0);
    const CalendarDate to = DateFromOffset(birth, end, 0);
    CategorySelection selection{};
    const bool everything = all(random);
    for (bool& f : selection) f = everything || flag(random);
    std::string only;
    for (int i = 0; i < kDayCategoryCount; ++i) {
      if (selection[static_cast<std::size_t>(i)])
        only += (only.empty() ? "" : ",") + cli::CategoryName(CategoryAt(i));
    }
    if (only.empty()) continue;
    const std::string b = cli::IsoDate(birth), f = cli::IsoDate(from), t = cli::IsoDate(to);
    SCOPED_TRACE(b + " " + f + " " + t + " " + only);
    std::vector<std::string> args = {"days", b, f, t, "--format", "results"};
    if (!everything) args.insert(args.end(), {"--only", only});
    const auto run = RunCli(args);
    ASSERT_EQ(run.status, 0) << run.err;
    const int pages = static_cast<int>((end - start) / 33) + 2;
    EXPECT_EQ(run.out, BiorhythmFile(PlainDateText(birth), PlainDateText(from), PlainDateText(to),
                                     everything ? nullptr : &selection, pages));
  }
}

}  // namespace
}  // namespace vlnoskop
