// vlnoskop agreement, child and search against the partner section's own
// results: its results file for the same answers (and the golden file of a
// whole visit), and its screens.
#include <map>
#include <nlohmann/json.hpp>

#include "cli/cli_date.h"
#include "cli/csv.h"
#include "cli_test_support.h"
#include "core/agreement.h"
#include "core/child_sex.h"

namespace vlnoskop {
namespace {

using cli_test::InteractiveTest;
using cli_test::ResultsBytes;
using cli_test::RunCli;
using cli_test::SplitLines;
using cli_test::TestData;
using testing::ReadBytes;

// The section's clock in ScreenRows unless a test gives another day. The child test hands the same
// day to the command as --today 1.6.2026, so change both together.
constexpr SystemDate kVisitToday{2026, 6, 1};

// The tests cut this file by 0-based line ranges that include both ends: 0 to 19 and 20 to 39 are
// the couples, 20 to 64 a couple with its child table, 65 to 101 the search. A new golden file
// with other line counts moves them all.
std::string WholeVisit() {
  return ReadBytes(TestData("partner/whole_visit.txt"));
}

// The screen while the key at `index` (0-based, in key order) was awaited,
// rows first..last without trailing blanks, as the text output's lines.
std::string ScreenRows(const std::string& keys, std::size_t index, int first, int last,
                       SystemDate today = kVisitToday) {
  testing::SnapshotConsole console;
  console.SetToday(today);
  console.AddUtf8Keys(keys);
  try {
    // Running out of scripted keys is an accepted end of the visit: the screens kept for each key
    // are still in the console and are read below.
    PartnerSection(console);
  } catch (const KeysExhausted&) {
  }
  std::string rows;
  for (int row = first; row <= last; ++row) rows += console.ScreenAtKey(index).RowText(row) + "\n";
  return rows;
}

// Brings the command's text to the form ScreenRows gives: no blanks at a line's end and one
// newline after every line. A line of blanks only stays, as an empty line, so rows still pair up.
std::string TrimmedLines(const std::string& text) {
  std::string out;
  for (std::string line : SplitLines(text)) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line + "\n";
  }
  return out;
}

class PartnerCommandsTest : public InteractiveTest {};

struct CoupleCase {
  std::string woman, man;
  int first_line, last_line;  // of the whole visit's file
};

const CoupleCase kCouples[] = {{"5.3.1970", "4.3.1970", 0, 19}, {"9.5.1985", "9.5.1985", 20, 39}};

// Each answer is held against two sources: the stored golden lines and what the section files now
// when the same dates are typed. Golden bytes alone would not show the command and the section
// drifting apart.
TEST_F(PartnerCommandsTest, TwoCouplesAsTheSectionFilesThem) {
  for (const CoupleCase& c : kCouples) {
    SCOPED_TRACE(c.woman + " " + c.man);
    const auto run = RunCli({"agreement", c.woman, c.man, "--format", "results"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, ResultsBytes(WholeVisit(), c.first_line, c.last_line));
    EXPECT_EQ(run.out, PartnerFile("a" + c.woman + "\r" + c.man + "\r nn"));
  }
}

TEST_F(PartnerCommandsTest, CoupleTextIsTheSectionsScreen) {
  for (const CoupleCase& c : kCouples) {
    const std::string keys =
        "nn"
        "a" +
        c.woman + "\r" + c.man + "\r";
    const auto run = RunCli({"agreement", c.woman, c.man});
    // Indexes count from 0, so keys.size() is the first key after the script, the blank, awaited
    // while the answer stands on the screen. For the first couple that is 3 + 9 + 9 = 21.
    EXPECT_EQ(TrimmedLines(run.out), ScreenRows(keys + " nn", keys.size(), 4, 19)) << c.woman;
  }
}

// The machine formats carry the numbers the table prints, at full
// precision: each printed field is the number rounded to two decimals.
TEST_F(PartnerCommandsTest, CoupleNumbersAreTheTablesAtFullPrecision) {
  for (const CoupleCase& c : kCouples) {
    // The results format is in Kamenický bytes; it becomes UTF-8 here so that it can be searched
    // with the program's UTF-8 field texts.
    const std::string table =
        KamToUtf8(RunCli({"agreement", c.woman, c.man, "--format", "results"}).out);
    const auto doc =
        nlohmann::json::parse(RunCli({"agreement", c.woman, c.man, "--format", "json"}).out);
    EXPECT_EQ(doc["woman"]["birth"], cli::IsoDate(*cli::ParseDateArgument(c.woman).date));
    // Only the two women of kCouples are told apart here; another couple needs its own sign.
    EXPECT_EQ(doc["woman"]["sign"], c.woman == "5.3.1970" ? "RYBY" : "BÝK");
    const auto& a = doc["agreement"];
    for (const char* member : {"physical", "emotional", "intellectual", "factor"}) {
      const std::string field = PercentFieldText(a[member].get<double>());
      EXPECT_NE(table.find(": " + field), std::string::npos) << member << " " << field;
    }
    const auto rows = SplitLines(RunCli({"agreement", c.woman, c.man, "--format", "csv"}).out);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0],
              "woman,man,days_apart,physical,emotional,intellectual,factor,woman_sign,man_sign");
    // rfind with position 0 can match only at the start, so 0 means that the row begins with both
    // dates.
    EXPECT_EQ(rows[1].rfind(cli::IsoDate(*cli::ParseDateArgument(c.woman).date) + "," +
                                cli::IsoDate(*cli::ParseDateArgument(c.man).date) + ",",
                            0),
              0u);
    // The commas on both sides make this a whole field, so digits inside a longer number do not
    // pass.
    EXPECT_NE(rows[1].find("," + cli::PercentText(a["physical"].get<double>()) + ","),
              std::string::npos);
  }
}

TEST_F(PartnerCommandsTest, ChildTableAsTheSectionFilesIt) {
  const std::vector<std::string> args = {"child", "9.5.1985", "9.5.1985",
                                         "1995",  "--today",  "1.6.2026"};
  auto results = args;
  results.insert(results.end(), {"--format", "results"});
  const auto run = RunCli(results);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, ResultsBytes(WholeVisit(), 20, 64));
  EXPECT_EQ(run.out, PartnerFile("a9.5.1985\r9.5.1985\r a1995\r nn", kVisitToday));
  // The table takes the current year from --today as the section takes it
  // from the clock (it matters for a parent born after it).
  for (const SystemDate today : {SystemDate{2026, 6, 1}, SystemDate{2035, 1, 1}}) {
    // The woman is born in 2030, after the first of these days and before the second, so both
    // sides of the current year are compared.
    EXPECT_EQ(RunCli({"child", "1.1.2030", "1.7.1990", "2031", "--today",
                      std::to_string(today.day) + "." + std::to_string(today.month) + "." +
                          std::to_string(today.year),
                      "--format", "results"})
                  .out,
              PartnerFile("a1.1.2030\r1.7.1990\r a2031\r nn", today))
        << today.year;
  }

  const std::string keys = "nna9.5.1985\r9.5.1985\r a1995\r";
  EXPECT_EQ(TrimmedLines(RunCli(args).out), ScreenRows(keys + " nn", keys.size(), 3, 23));

  // Every cell of the JSON document and the CSV rows names the verdict that
  // the table's row shows.
  auto json_args = args;
  json_args.insert(json_args.end(), {"--format", "json"});
  const auto doc = nlohmann::json::parse(RunCli(json_args).out);
  auto csv_args = args;
  csv_args.insert(csv_args.end(), {"--format", "csv"});
  const auto csv = SplitLines(RunCli(csv_args).out);
  // One header and 12 months of 5 cells.
  ASSERT_EQ(csv.size(), 61u);
  // Kamenický: one byte per column.
  const auto table = SplitLines(run.out);
  const std::pair<const char*, CellVerdict> names[] = {
      {"boy", CellVerdict::kBoy},
      {"girl", CellVerdict::kGirl},
      {"twins", CellVerdict::kTwins},
      {"undetermined", CellVerdict::kUndetermined}};
  for (int month = 0; month < 12; ++month) {
    // The file's month rows: a 12-character label, then 13 characters a cell.
    const std::string& row = table[static_cast<std::size_t>(20 + 11 + month)];
    for (int column = 0; column < 5; ++column) {
      const std::string verdict = doc["months"][month][column];
      std::string cell;
      // A verdict outside the four names leaves the cell empty, which cannot equal the 13
      // characters cut from the row.
      for (const auto& [name, v] : names) {
        if (verdict == name) cell = CellText(v);
      }
      // The third column, for example, starts at 12 + 13 * 2 = 38.
      EXPECT_EQ(row.substr(12 + 13 * static_cast<std::size_t>(column), 13), cell)
          << month + 1 << " " << column + 1 << " " << verdict;
      // The text column in small letters, as the days' texts are.
      const std::map<std::string, std::string> words = {{"boy", "chlapec"},
                                                        {"girl", "dievča"},
                                                        {"twins", "dvojičky"},
                                                        {"undetermined", "neurčité"}};
      // Rows run through the five columns of a month before the next month: June's third cell is
      // row 1 + 5 * 5 + 2 = 28, December's last is row 60.
      const std::string& csv_row = csv[static_cast<std::size_t>(1 + month * 5 + column)];
      EXPECT_NE(csv_row.find("," + verdict + "," + words.at(verdict)), std::string::npos)
          << csv_row;
      // Together with the check above, the word is the last field and nothing follows it.
      EXPECT_EQ(csv_row.substr(csv_row.size() - words.at(verdict).size()), words.at(verdict));
    }
  }
}

TEST_F(PartnerCommandsTest, SearchAsTheSectionFilesIt) {
  const std::vector<std::string> args = {"search",   "--seek",   "woman",    "--known",
                                         "1.1.2000", "--kind",   "c",        "--min",
                                         "100",      "1.1.2000", "31.1.2000"};
  auto results = args;
  results.insert(results.end(), {"--format", "results"});
  const auto run = RunCli(results);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, ResultsBytes(WholeVisit(), 65, 101));
  // The two blanks each answer one match's screen.
  EXPECT_EQ(run.out, PartnerFile("bz1.1.2000\rc100\r1.1.2000\r31.1.2000\r  n"));

  // The text: each match's screen, one after the other.
  const std::string keys = "nnbz1.1.2000\rc100\r1.1.2000\r31.1.2000\r";
  const std::string all = keys + "  n";
  // The key after the script is awaited on the first match and the next one on the second; the
  // empty line between them is the one the text output puts between matches.
  std::string screens =
      ScreenRows(all, keys.size(), 4, 19) + "\n" + ScreenRows(all, keys.size() + 1, 4, 19);
  EXPECT_EQ(TrimmedLines(RunCli(args).out), screens);

  auto csv_args = args;
  csv_args.insert(csv_args.end(), {"--format", "csv"});
  const auto csv = SplitLines(RunCli(csv_args).out);
  ASSERT_EQ(csv.size(), 3u);
  EXPECT_EQ(csv[1].substr(0, 13), "2000-01-01,0,");
  // The second column counts days from the known date: 24 January is 23 days after 1 January.
  EXPECT_EQ(csv[2].substr(0, 14), "2000-01-24,23,");
  EXPECT_EQ(csv[2].substr(csv[2].rfind(',')), ",VODNÁR");

  auto json_args = args;
  json_args.insert(json_args.end(), {"--format", "json"});
  const auto doc = nlohmann::json::parse(RunCli(json_args).out);
  ASSERT_EQ(doc["matches"].size(), 2u);
  // The kind was given as a small c and comes back as a capital.
  EXPECT_EQ(doc["kind"], "C");
  EXPECT_EQ(doc["matches"][1]["date"], "2000-01-24");
  // Exact equality holds because the JSON number is written with few decimals and parses to the
  // same double as this literal. A factor below the minimum of 100 is no contradiction: the
  // minimum applies to the kind searched for.
  EXPECT_EQ(doc["matches"][1]["agreement"]["factor"], 67.89);
}

TEST_F(PartnerCommandsTest, SearchWithoutMatchSaysSo) {
  // The range begins a day after the known date, leaving out the day on which both births would
  // coincide. Finding nothing is an answer, not an error, so the status stays 0.
  const auto run = RunCli({"search", "--seek", "man", "--known", "1.1.2000", "--kind", "D", "--min",
                           "100", "2.1.2000", "3.1.2000"});
  EXPECT_EQ(run.status, 0);
  // Compared without trimming, so the 23 leading blanks of the message are part of what the
  // command must print.
  EXPECT_EQ(run.out, std::string(23, ' ') + "Je mi ľúto, ale nič som nenašiel.\n");
  const auto file = RunCli({"search", "--seek", "man", "--known", "1.1.2000", "--kind", "D",
                            "--min", "100", "2.1.2000", "3.1.2000", "--format", "results"});
  // The script differs from the other search in m for a man instead of z for a woman, and has a
  // single blank, as there are no two matches to page through.
  EXPECT_EQ(file.out, PartnerFile("bm1.1.2000\rd100\r2.1.2000\r3.1.2000\r n"))
      << "only the known person's line";
}

}  // namespace
}  // namespace vlnoskop
