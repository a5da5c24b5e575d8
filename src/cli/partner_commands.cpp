// vlnoskop agreement, child and search: the partner section's computations
// and the texts its screens and results file have.
#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "calendar/calendar.h"
#include "calendar/date_text.h"
#include "cli/cli_date.h"
#include "cli/commands.h"
#include "cli/csv.h"
#include "core/agreement.h"
#include "core/child_sex.h"
#include "core/match_walk.h"
#include "core/result_texts.h"
#include "platform/kamenicky.h"

namespace vlnoskop::cli {

namespace {

using Json = nlohmann::ordered_json;

constexpr OptionRule kCommonOptions[] = {kFormatOption, kTodayOption};
constexpr OptionRule kSearchOptions[] = {kFormatOption,   kTodayOption,   {"seek", true},
                                         {"known", true}, {"kind", true}, {"min", true}};
constexpr Format kFormats[] = {Format::kText, Format::kResults, Format::kCsv, Format::kJson};

// A screen's lines as UTF-8 text lines, without the empty rows above and
// below what the screen shows.
void WriteTextLines(Output& out, const std::vector<std::string>& lines) {
  std::size_t first = 0, end = lines.size();
  while (first < end && lines[first].empty()) ++first;
  while (end > first && lines[end - 1].empty()) --end;
  for (std::size_t i = first; i < end; ++i) out.Line(KamToUtf8(lines[i]));
}

std::string SignUtf8(const CalendarDate& date) {
  const auto sign = ZodiacSign(date.day, date.month);
  return sign ? KamToUtf8(*sign) : std::string();
}

Json AgreementJson(const AgreementResult& r) {
  return Json{{"physical", r.physical},
              {"emotional", r.emotional},
              {"intellectual", r.intellectual},
              {"factor", r.factor}};
}

Json PersonJson(const CalendarDate& birth) {
  return Json{{"birth", IsoDate(birth)}, {"sign", SignUtf8(birth)}};
}

struct Couple {
  CalendarDate woman, man;
  AgreementResult agreement;
  double days_apart = 0;
};

Couple ReadCouple(const Arguments& args) {
  Couple couple;
  couple.woman = DateArgument(args.command, "WOMAN", args.positionals[0]);
  couple.man = DateArgument(args.command, "MAN", args.positionals[1]);
  couple.days_apart = DaysApart(couple.woman, couple.man);
  couple.agreement = ComputeAgreement(couple.days_apart);
  return couple;
}

std::string_view CellVerdictName(CellVerdict verdict) {
  switch (verdict) {
    case CellVerdict::kBoy:
      return "boy";
    case CellVerdict::kGirl:
      return "girl";
    case CellVerdict::kTwins:
      return "twins";
    case CellVerdict::kUndetermined:
      break;
  }
  return "undetermined";
}

// The cell text without its column rule and blanks: "Chlapec", "Dievča".
std::string CellWord(CellVerdict verdict) {
  std::string word = KamToUtf8(CellText(verdict));
  word.erase(0, word.find_first_not_of("I "));
  word.erase(word.find_last_not_of(' ') + 1);
  return word;
}

constexpr std::string_view kColumnDays[5] = {"1-6", "7-12", "13-18", "19-26", "27-31"};

// The member of the agreement that the search tests, named as its letter
// does: a emotional, b intellectual, c physical, d the factor.
AgreementKind KindOption(const Arguments& args) {
  const auto kind = args.Value("kind");
  if (!kind) throw UsageError("vlnoskop search: --kind is missing (A, B, C or D)");
  if (kind->size() == 1) {
    if (const auto read = AgreementKindOfLetter((*kind)[0])) return *read;
  }
  throw UsageError("vlnoskop search: --kind '" + *kind +
                   "' is not A (emotional), B (intellectual), C (physical) or D (the "
                   "full-agreement factor)");
}

}  // namespace

std::span<const OptionRule> AgreementOptions() {
  return kCommonOptions;
}
std::span<const OptionRule> ChildOptions() {
  return kCommonOptions;
}
std::span<const OptionRule> SearchOptions() {
  return kSearchOptions;
}

std::string_view AgreementHelp() {
  return "Usage: vlnoskop agreement WOMAN MAN [--format FORMAT] [--today DATE]\n"
         "\n"
         "How closely the cycles of a woman born on WOMAN and a man born on MAN agree:\n"
         "the physical, emotional and intellectual agreement and the full-agreement\n"
         "factor in percent, and both zodiac signs, as the partner section shows them.\n"
         "\n"
         "  --format text     the section's screen (UTF-8)\n"
         "           results  the bytes the section adds to its results file\n"
         "           csv      woman,man,days_apart,physical,emotional,intellectual,factor,\n"
         "                    woman_sign,man_sign\n"
         "           json     one document, see the manual page\n"
         "\n"
         "Dates: D.M.YEAR with points, blanks allowed (1.3.1995, \" 1. 3.1995\", 1.3.-42),\n"
         "or ISO YYYY-MM-DD (1995-03-01); no other separator.\n"
         "\n"
         "Example: vlnoskop agreement 15.3.1970 10.5.1968\n";
}

std::string_view ChildHelp() {
  return "Usage: vlnoskop child WOMAN MAN YEAR [--format FORMAT] [--today DATE]\n"
         "\n"
         "The child sex table of the couple for the year of conception YEAR: boy, girl,\n"
         "twins or undetermined by month and day of conception. As in the partner\n"
         "section it depends on the current year: --today sets it.\n"
         "\n"
         "  --format text     the table's screen (UTF-8)\n"
         "           results  the results file of the same answers: the couple's block,\n"
         "                    then the table's\n"
         "           csv      year,month,days,verdict,text (one row per cell)\n"
         "           json     one document, see the manual page\n"
         "\n"
         "Dates: D.M.YEAR with points, blanks allowed (1.3.1995, \" 1. 3.1995\", 1.3.-42),\n"
         "or ISO YYYY-MM-DD (1995-03-01); no other separator.\n"
         "\n"
         "Example: vlnoskop child 15.3.1970 10.5.1968 1995 --today 1.1.1995\n";
}

std::string_view SearchHelp() {
  return "Usage: vlnoskop search --seek woman|man --known DATE --kind A|B|C|D\n"
         "                       --min PERCENT FROM TO [--format FORMAT] [--today DATE]\n"
         "\n"
         "Every birth date from FROM to TO of a woman (or a man) whose agreement with\n"
         "the man (or woman) born on --known reaches PERCENT (0 to 100), each with its\n"
         "zodiac sign and agreement table, as the partner search shows them.\n"
         "\n"
         "  --kind A  the emotional agreement      B  the intellectual agreement\n"
         "         C  the physical agreement       D  the full-agreement factor\n"
         "  --format text     the match screens (UTF-8)\n"
         "           results  the bytes the search adds to the results file\n"
         "           csv      date,days_apart,physical,emotional,intellectual,factor,sign\n"
         "           json     one document, see the manual page\n"
         "\n"
         "Dates: D.M.YEAR with points, blanks allowed (1.3.1995, \" 1. 3.1995\", 1.3.-42),\n"
         "or ISO YYYY-MM-DD (1995-03-01); no other separator.\n"
         "\n"
         "Example: vlnoskop search --seek woman --known 10.5.1968 --kind D --min 90 \\\n"
         "           1.1.1970 31.12.1975\n";
}

int AgreementCommand(const Arguments& args, Context& context) {
  static constexpr std::string_view kNames[] = {"WOMAN", "MAN"};
  ExpectPositionals(args, kNames, 2);
  const Format format = FormatOption(args, kFormats);
  const Couple c = ReadCouple(args);
  Output& out = context.out;
  switch (format) {
    case Format::kText:
      WriteTextLines(out, CoupleScreenLines(c.woman, c.man, c.agreement));
      break;
    case Format::kResults:
      out.Write(ResultsFileBytes(CoupleFileGroups(c.woman, c.man, c.agreement)));
      break;
    case Format::kCsv:
      out.Write(CsvRow({"woman", "man", "days_apart", "physical", "emotional", "intellectual",
                        "factor", "woman_sign", "man_sign"}));
      out.Write(CsvRow({IsoDate(c.woman), IsoDate(c.man), NumberText(c.days_apart),
                        NumberText(c.agreement.physical), NumberText(c.agreement.emotional),
                        NumberText(c.agreement.intellectual), NumberText(c.agreement.factor),
                        SignUtf8(c.woman), SignUtf8(c.man)}));
      break;
    default: {
      Json doc{{"command", "agreement"},
               {"woman", PersonJson(c.woman)},
               {"man", PersonJson(c.man)},
               {"days_apart", static_cast<std::int64_t>(c.days_apart)},
               {"agreement", AgreementJson(c.agreement)}};
      out.Line(doc.dump());
      break;
    }
  }
  return 0;
}

int ChildCommand(const Arguments& args, Context& context) {
  static constexpr std::string_view kNames[] = {"WOMAN", "MAN", "YEAR"};
  ExpectPositionals(args, kNames, 3);
  const Format format = FormatOption(args, kFormats);
  const Couple c = ReadCouple(args);
  const auto year = static_cast<std::int32_t>(
      WholeArgument("child", "YEAR", args.positionals[2], INT32_MIN, INT32_MAX));
  // As the section computes it: from the parents' days up to the current year.
  const std::int16_t current_year = context.today.year;
  const std::int16_t woman_days = DaysUntilYear(c.woman, current_year);
  const std::int16_t man_days = DaysUntilYear(c.man, current_year);
  const ChildSexGrid grid =
      ChildSexCells(ConceptionBase(ConceptionDayCount(woman_days, man_days, year)));
  Output& out = context.out;
  switch (format) {
    case Format::kText:
      WriteTextLines(out, ChildSexScreenLines(grid));
      break;
    case Format::kResults:
      out.Write(ResultsFileBytes(CoupleFileGroups(c.woman, c.man, c.agreement)));
      out.Write(ResultsFileBytes(ChildSexFileLines(year, grid)));
      break;
    case Format::kCsv:
      out.Write(CsvRow({"year", "month", "days", "verdict", "text"}));
      for (int month = 0; month < 12; ++month) {
        for (int column = 0; column < 5; ++column) {
          const CellVerdict v =
              grid[static_cast<std::size_t>(month)][static_cast<std::size_t>(column)];
          out.Write(CsvRow({std::to_string(year), std::to_string(month + 1), kColumnDays[column],
                            CellVerdictName(v), CellWord(v)}));
        }
      }
      break;
    default: {
      Json months = Json::array();
      for (const auto& row : grid) {
        Json cells = Json::array();
        for (CellVerdict v : row) cells.push_back(CellVerdictName(v));
        months.push_back(cells);
      }
      Json doc{{"command", "child"},
               {"woman", PersonJson(c.woman)},
               {"man", PersonJson(c.man)},
               {"year", year},
               {"today", IsoDate(context.today)},
               {"columns", Json(std::vector<std::string_view>(std::begin(kColumnDays),
                                                              std::end(kColumnDays)))},
               {"months", months}};
      out.Line(doc.dump());
      break;
    }
  }
  return 0;
}

int SearchCommand(const Arguments& args, Context& context) {
  static constexpr std::string_view kNames[] = {"FROM", "TO"};
  const auto seek = args.Value("seek");
  if (!seek) throw UsageError("vlnoskop search: --seek is missing (woman or man)");
  if (*seek != "woman" && *seek != "man") {
    throw UsageError("vlnoskop search: --seek '" + *seek + "' is not woman or man");
  }
  Search search;
  search.sought = *seek == "woman" ? Sex::kWoman : Sex::kMan;
  const auto known_text = args.Value("known");
  if (!known_text)
    throw UsageError("vlnoskop search: --known is missing (the known person's birth date)");
  search.known = DateArgument("search", "--known", *known_text);
  search.kind = KindOption(args);
  const auto min_text = args.Value("min");
  if (!min_text) throw UsageError("vlnoskop search: --min is missing (a percentage from 0 to 100)");
  search.minimum = static_cast<int>(WholeArgument("search", "--min", *min_text, 0, 100));
  ExpectPositionals(args, kNames, 2);
  const Format format = FormatOption(args, kFormats);
  search.from = DateArgument("search", "FROM", args.positionals[0]);
  search.to = DateArgument("search", "TO", args.positionals[1]);
  if (IsLater(search.from, search.to)) {
    throw UsageError("vlnoskop search: TO " + PlainDateText(search.to) + " lies before FROM " +
                     PlainDateText(search.from));
  }

  Output& out = context.out;
  switch (format) {
    case Format::kResults:
      out.Write(ResultsFileBytes(KnownBirthFileLines(OtherSex(search.sought), search.known)));
      break;
    case Format::kCsv:
      out.Write(CsvRow(
          {"date", "days_apart", "physical", "emotional", "intellectual", "factor", "sign"}));
      break;
    case Format::kJson: {
      std::string head = Json{{"command", "search"},
                              {"seek", *seek},
                              {"known", PersonJson(search.known)},
                              {"kind", std::string(1, AgreementKindLetter(search.kind))},
                              {"min", search.minimum},
                              {"from", IsoDate(search.from)},
                              {"to", IsoDate(search.to)}}
                             .dump();
      head.pop_back();
      out.Write(head);
      out.Write(",\"matches\":[");
      break;
    }
    default:
      break;
  }

  bool found = false;
  ForEachMatch(search, [&](const Match& match) {
    const CalendarDate& dated = match.birth;
    const AgreementResult& agreement = match.agreement;
    const auto distance = static_cast<double>(match.day_distance);
    switch (format) {
      case Format::kText:
        if (found) out.Write("\n");
        WriteTextLines(out, MatchScreenLines(search.sought, dated, agreement));
        break;
      case Format::kResults:
        out.Write(ResultsFileBytes(MatchFileGroups(search.sought, dated, agreement)));
        break;
      case Format::kCsv:
        out.Write(CsvRow({IsoDate(dated), NumberText(distance), NumberText(agreement.physical),
                          NumberText(agreement.emotional), NumberText(agreement.intellectual),
                          NumberText(agreement.factor), SignUtf8(dated)}));
        break;
      default: {
        Json match_json{{"date", IsoDate(dated)},
                        {"sign", SignUtf8(dated)},
                        {"days_apart", match.day_distance},
                        {"agreement", AgreementJson(agreement)}};
        out.Write(found ? ",\n" : "\n");
        out.Write(match_json.dump());
        break;
      }
    }
    found = true;
  });
  if (format == Format::kJson) out.Write("\n]}\n");
  if (format == Format::kText && !found) out.Line(KamToUtf8(NothingFoundLine(false)));
  return 0;
}

}  // namespace vlnoskop::cli
