// The search's formats write each match from texts made once per residue of
// its day distance: every record must be what the match's own computed
// agreement writes, also where the computed percentages differ from the
// exact ones in their last bits (distances of millions of days) and where a
// residue comes back for the second time.
#include <nlohmann/json.hpp>

#include "calendar/calendar.h"
#include "calendar/date_text.h"
#include "cli/agreement_texts.h"
#include "cli/cli_date.h"
#include "cli/csv.h"
#include "cli_test_support.h"
#include "core/match_walk.h"
#include "core/result_texts.h"

namespace vlnoskop {
namespace {

using cli_test::RunCli;
using Json = nlohmann::ordered_json;

std::string SignOf(const CalendarDate& date) {
  const auto sign = ZodiacSign(date.day, date.month);
  return sign ? KamToUtf8(*sign) : std::string();
}

Json AgreementOf(const AgreementResult& a) {
  return Json{{"physical", cli::PercentValue(a.physical)},
              {"emotional", cli::PercentValue(a.emotional)},
              {"intellectual", cli::PercentValue(a.intellectual)},
              {"factor", cli::PercentValue(a.factor)}};
}

// The screen's lines of a match without the empty rows above and below.
std::string TextOf(const Search& q, const Match& m) {
  std::vector<std::string> lines = MatchScreenLines(q.sought, m.birth, m.agreement);
  while (!lines.empty() && lines.front().empty()) lines.erase(lines.begin());
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  std::string text;
  for (const std::string& line : lines) text += KamToUtf8(line) + "\n";
  return text;
}

// Each format as the match's own agreement writes it.
std::map<std::string, std::string> Expected(const Search& q) {
  std::map<std::string, std::string> out;
  out["csv"] = cli::CsvRow(
      {"date", "days_apart", "physical", "emotional", "intellectual", "factor", "sign"});
  out["results"] = ResultsFileBytes(KnownBirthFileLines(OtherSex(q.sought), q.known));
  bool first = true;
  ForEachMatch(q, [&](const Match& m) {
    const AgreementResult& a = m.agreement;
    out["csv"] += cli::CsvRow({cli::IsoDate(m.birth), std::to_string(m.day_distance),
                               cli::PercentText(a.physical), cli::PercentText(a.emotional),
                               cli::PercentText(a.intellectual), cli::PercentText(a.factor),
                               SignOf(m.birth)});
    out["jsonl"] += Json{{"date", cli::IsoDate(m.birth)},
                         {"sign", SignOf(m.birth)},
                         {"days_apart", m.day_distance},
                         {"agreement", AgreementOf(a)}}
                        .dump() +
                    "\n";
    out["text"] += (first ? "" : "\n") + TextOf(q, m);
    out["results"] += ResultsFileBytes(MatchFileGroups(q.sought, m.birth, a));
    first = false;
  });
  return out;
}

TEST(SearchFormats, EveryMatchWritesAsItsOwnAgreement) {
  const struct {
    Search q;
    std::string seek, known, kind, min, from, to;
  } cases[] = {
      // Distances of 23.9 million days, a period and a half of residues, every
      // candidate a match.
      {{Sex::kWoman, {1, 1, -32768}, AgreementKind::kFactor, 0, {1, 1, 32700}, {31, 12, 32767}},
       "woman",
       "1.1.-32768",
       "D",
       "0",
       "1.1.32700",
       "31.12.32767"},
      // Falling distances, then rising past the known birth date; only the
      // matches of one cycle at a minimum that ties.
      {{Sex::kMan, {1, 6, 2000}, AgreementKind::kEmotional, 50, {1, 1, 1960}, {31, 12, 2040}},
       "man",
       "1.6.2000",
       "A",
       "50",
       "1.1.1960",
       "31.12.2040"},
  };
  for (const auto& c : cases) {
    const std::map<std::string, std::string> expected = Expected(c.q);
    for (const auto& [format, bytes] : expected) {
      const auto run = RunCli({"search", "--seek", c.seek, "--known", c.known, "--kind", c.kind,
                               "--min", c.min, c.from, c.to, "--format", format});
      ASSERT_EQ(run.status, 0) << run.err;
      EXPECT_TRUE(run.out == bytes) << format << " " << c.known << ": " << run.out.size()
                                    << " bytes against " << bytes.size();
    }
    EXPECT_GT(std::count(expected.at("jsonl").begin(), expected.at("jsonl").end(), '\n'), 10000)
        << c.known;
  }
}

// The residue's text is made once and serves every later candidate of the
// residue; far beyond the distances of real dates, where the computed
// percentages of one residue no longer write alike, each candidate still
// gets its own agreement's text.
TEST(SearchFormats, AResiduesTextServesWhereItWritesAlike) {
  // The four members with the decimals asked for, as a writer makes them.
  const auto written = [](const AgreementResult& a, int decimals) {
    std::string text;
    for (const double value : {a.physical, a.emotional, a.intellectual, a.factor}) {
      char digits[64];
      std::snprintf(digits, sizeof digits, "%.*f,", decimals, value);
      text += digits;
    }
    return text;
  };
  for (const int decimals : {2, 6}) {
    int made = 0;
    cli::AgreementTexts texts(decimals, [&](const AgreementResult& a) {
      ++made;
      return written(a, decimals);
    });
    const auto own = [&](std::int64_t distance) {
      return written(ComputeAgreement(static_cast<double>(distance)), decimals);
    };
    // Two common periods of 21,252 days, as far from the known birth date
    // as real dates lie.
    const std::int64_t first = 23'000'000;
    for (std::int64_t d = first; d < first + 2 * 21252; ++d) {
      ASSERT_EQ(texts.Of(d), own(d)) << d;
    }
    EXPECT_EQ(made, 21252) << "once a residue";
    // Where the physical cycle's quotient d / 11.5 passes 2^36 the spacing of
    // doubles doubles, and the rounding of one residue's candidates changes.
    std::int64_t differing = 0;
    const std::int64_t far = (std::int64_t{23} << 35) - 21252;
    for (std::int64_t d = far; d < far + 2 * 21252; ++d) {
      ASSERT_EQ(texts.Of(d), own(d)) << d;
      differing += own(d) != own(far + (d - far) % 21252);
    }
    if (decimals == 6) {
      EXPECT_GT(differing, 0) << "the far candidates of a residue write alike";
    }
  }
}

}  // namespace
}  // namespace vlnoskop
