#include "cli/partner_writers.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "calendar/calendar.h"
#include "calendar/date_text.h"
#include "cli/agreement_texts.h"
#include "cli/cli_date.h"
#include "cli/csv.h"
#include "cli/sex_names.h"
#include "core/result_texts.h"
#include "platform/kamenicky.h"

namespace vlnoskop::cli {

namespace {

using Json = nlohmann::ordered_json;

// A screen's lines as UTF-8 text lines, without the empty rows above and
// below what the screen shows.
void WriteTextLines(Output& out, const std::vector<std::string>& lines) {
  // The kept rows are the half-open range from first to end. Rows "", "A", "", "B", "" give first
  // 1 and end 4: the empty row in the middle stays. If all rows are empty the two meet and nothing
  // is written.
  std::size_t first = 0, end = lines.size();
  while (first < end && lines[first].empty()) ++first;
  while (end > first && lines[end - 1].empty()) --end;
  for (std::size_t i = first; i < end; ++i) out.Line(KamToUtf8(lines[i]));
}

// A date without a sign gives an empty string, which stays in the output as an empty JSON member
// or CSV field.
std::string SignUtf8(const CalendarDate& date) {
  const auto sign = ZodiacSign(date.day, date.month);
  return sign ? KamToUtf8(*sign) : std::string();
}

Json AgreementJson(const AgreementResult& r) {
  // The library makes an object of a braced list only when each element is a pair that starts with
  // a string; one element of another shape would turn the whole into an array. The ordered type
  // keeps the members in the order written here.
  return Json{{"physical", PercentValue(r.physical)},
              {"emotional", PercentValue(r.emotional)},
              {"intellectual", PercentValue(r.intellectual)},
              {"factor", PercentValue(r.factor)}};
}

Json PersonJson(const CalendarDate& birth) {
  return Json{{"birth", IsoDate(birth)}, {"sign", SignUtf8(birth)}};
}

// These names are part of the JSON and CSV output. A value outside the listed cases also ends as
// "undetermined".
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

// The cell text without its column rule and blanks, in small letters as the
// days' texts are: "chlapec", "dievča", "dvojičky", "neurčité".
std::string CellWord(CellVerdict verdict) {
  std::string word = KamToUtf8(CellText(verdict));
  // A cell such as "I Chlapec " becomes "Chlapec ", then "Chlapec", then "chlapec". A cell of
  // nothing but rules and blanks becomes empty here, and the next erase then starts at 0, because
  // npos + 1 wraps to it.
  word.erase(0, word.find_first_not_of("I "));
  word.erase(word.find_last_not_of(' ') + 1);
  // Only an ASCII capital is changed; a first letter of several UTF-8 bytes is left as it is.
  if (!word.empty() && word[0] >= 'A' && word[0] <= 'Z') word[0] += 'a' - 'A';
  return word;
}

// The days of the month that each grid column stands for, in the order of the grid's columns: both
// the JSON "columns" and the CSV rows rely on that order.
constexpr std::string_view kColumnDays[5] = {"1-6", "7-12", "13-18", "19-26", "27-31"};

Json AgreementDocument(const Couple& c) {
  return Json{{"command", "agreement"},
              {SexName(Sex::kWoman), PersonJson(c.woman)},
              {SexName(Sex::kMan), PersonJson(c.man)},
              {"days_apart", static_cast<std::int64_t>(c.days_apart)},
              {"agreement", AgreementJson(c.agreement)}};
}

Json ChildDocument(const ChildAnswer& a) {
  Json months = Json::array();
  for (const auto& row : a.grid) {
    Json cells = Json::array();
    for (CellVerdict v : row) cells.push_back(CellVerdictName(v));
    months.push_back(cells);
  }
  return Json{{"command", "child"},
              {SexName(Sex::kWoman), PersonJson(a.couple.woman)},
              {SexName(Sex::kMan), PersonJson(a.couple.man)},
              {"year", a.year},
              {"today", IsoDate(a.today)},
              {"columns",
               Json(std::vector<std::string_view>(std::begin(kColumnDays), std::end(kColumnDays)))},
              {"months", months}};
}

class CoupleText final : public CoupleWriter {
 public:
  explicit CoupleText(Output& out) : out_(out) {}
  void Agreement(const Couple& c) override {
    Separate();
    WriteTextLines(out_, CoupleScreenLines(c.woman, c.man, c.agreement));
  }
  void Child(const ChildAnswer& a) override {
    Separate();
    WriteTextLines(out_, ChildSexScreenLines(a.grid));
  }

 private:
  // An empty line between the answers of a batch.
  void Separate() {
    // The line goes before an answer and not after it, so the output neither starts nor ends with
    // a separator.
    if (answered_) out_.Write("\n");
    answered_ = true;
  }
  Output& out_;
  bool answered_ = false;
};

class CoupleResults final : public CoupleWriter {
 public:
  explicit CoupleResults(Output& out) : out_(out) {}
  void Agreement(const Couple& c) override {
    out_.Write(ResultsFileBytes(CoupleFileGroups(c.woman, c.man, c.agreement)));
  }
  // What the results file holds after these answers: the couple's block,
  // then the table's.
  void Child(const ChildAnswer& a) override {
    Agreement(a.couple);
    out_.Write(ResultsFileBytes(ChildSexFileLines(a.year, a.grid)));
  }

 private:
  Output& out_;
};

// One header: with the first answer of a question on the command line (a
// wrong argument leaves the output empty), before the lines of a batch.
class CoupleCsv final : public CoupleWriter {
 public:
  CoupleCsv(Output& out, bool batch) : out_(out), batch_(batch) {}
  void Begin(CoupleQuestion question) override { Head(question); }
  void Agreement(const Couple& c) override {
    Head(CoupleQuestion::kAgreement);
    out_.Write(CsvRow({IsoDate(c.woman), IsoDate(c.man), WholeText(c.days_apart),
                       PercentText(c.agreement.physical), PercentText(c.agreement.emotional),
                       PercentText(c.agreement.intellectual), PercentText(c.agreement.factor),
                       SignUtf8(c.woman), SignUtf8(c.man)}));
  }
  void Child(const ChildAnswer& a) override {
    Head(CoupleQuestion::kChild);
    const std::string couple =
        batch_ ? IsoDate(a.couple.woman) + "," + IsoDate(a.couple.man) + "," : std::string();
    for (int month = 0; month < 12; ++month) {
      for (int column = 0; column < 5; ++column) {
        const CellVerdict v =
            a.grid[static_cast<std::size_t>(month)][static_cast<std::size_t>(column)];
        out_.Write(couple);
        out_.Write(CsvRow({std::to_string(a.year), std::to_string(month + 1), kColumnDays[column],
                           CellVerdictName(v), CellWord(v)}));
      }
    }
  }

 private:
  void Head(CoupleQuestion question) {
    if (headed_) return;
    headed_ = true;
    if (question == CoupleQuestion::kAgreement) {
      out_.Write(
          "woman,man,days_apart,physical,emotional,intellectual,factor,woman_sign,man_sign\r\n");
    } else {
      out_.Write(std::string(batch_ ? "woman,man," : "") + "year,month,days,verdict,text\r\n");
    }
  }
  Output& out_;
  bool batch_;
  bool headed_ = false;
};

// JSON, and JSON Lines: the same document, on one line either way.
class CoupleJson final : public CoupleWriter {
 public:
  explicit CoupleJson(Output& out) : out_(out) {}
  // dump without an indent stays on one line, since line breaks inside strings are escaped. It
  // throws on text that is not UTF-8, so the signs must be converted before they get here.
  void Agreement(const Couple& c) override { out_.Line(AgreementDocument(c).dump()); }
  void Child(const ChildAnswer& a) override { out_.Line(ChildDocument(a).dump()); }

 private:
  Output& out_;
};

// What a search writes of each match, made for the fewest matches: of the
// candidate's birth date, its date text; of its day and month, the sign's
// texts (one of 366 days); of its agreement, the texts of its residue
// (AgreementTexts). Every record is put together in one buffer and written
// at once.
class MatchPieces {
 public:
  // The sign's text as make(date) gives it, made once for each day of the
  // year. A date no calendar has (the walk makes none) gets its own text,
  // made anew, rather than another day's.
  template <typename Make>
  const std::string& OfDay(const CalendarDate& date, Make&& make) {
    if (date.month < 1 || date.month > 12 || date.day < 1 || date.day > 31) {
      other_ = make(date);
      return other_;
    }
    std::string& text = by_day_[date.month][date.day];
    if (!made_[date.month][date.day]) {
      text = make(date);
      made_[date.month][date.day] = true;
    }
    return text;
  }

 private:
  std::string by_day_[13][32];
  bool made_[13][32] = {};
  std::string other_;
};

// The results file's zodiac lines of a date, each with its CR LF (none for
// a date without a sign): the group of a match between its date line and
// its table.
std::string ZodiacFileBytes(const CalendarDate& date) {
  return ResultsFileBytes(MatchZodiacLines(date));
}

// Lines as text, each in UTF-8 with its line end, empty ones too.
std::string TextLinesUtf8(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += KamToUtf8(line) + "\n";
  return text;
}

void AppendWhole(std::string& out, std::int64_t value) {
  char digits[24];
  out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// The screen's lines of a match as text lines: its date line, its zodiac
// lines, then the lines that depend on its agreement alone.
class SearchText final : public SearchWriter {
 public:
  SearchText(Output& out, const Search& q)
      : out_(out),
        date_label_(KamToUtf8(MatchDateLabel(q.sought))),
        tables_(2, [](const AgreementResult& a) { return TextLinesUtf8(MatchAgreementLines(a)); }) {
  }
  void Found(const MatchedBirth& m) override {
    record_.clear();
    if (found_) record_ += '\n';
    found_ = true;
    record_ += date_label_;
    record_ += PlainDateText(m.birth);
    record_ += '\n';
    record_ += signs_.OfDay(m.birth, ZodiacLinesUtf8);
    record_ += tables_.Of(m.day_distance);
    out_.Write(record_);
  }
  void End(bool found) override {
    if (!found) out_.Line(KamToUtf8(NothingFoundLine(false)));
  }

 private:
  static std::string ZodiacLinesUtf8(const CalendarDate& date) {
    return TextLinesUtf8(MatchZodiacLines(date));
  }

  Output& out_;
  const std::string date_label_;
  MatchPieces signs_;
  AgreementTexts tables_;
  std::string record_;
  bool found_ = false;
};

// The file's groups of a match: its date line, its zodiac lines, its table.
class SearchResults final : public SearchWriter {
 public:
  SearchResults(Output& out, const Search& q)
      : out_(out),
        q_(q),
        date_label_(MatchDateLabel(q.sought)),
        tables_(2, MatchAgreementFileBytes) {}
  void Begin() override {
    out_.Write(ResultsFileBytes(KnownBirthFileLines(OtherSex(q_.sought), q_.known)));
  }
  void Found(const MatchedBirth& m) override {
    record_ = date_label_;
    record_ += PlainDateText(m.birth);
    record_ += "\r\n";
    record_ += signs_.OfDay(m.birth, ZodiacFileBytes);
    record_ += tables_.Of(m.day_distance);
    out_.Write(record_);
  }

 private:
  Output& out_;
  const Search& q_;
  const std::string date_label_;
  MatchPieces signs_;
  AgreementTexts tables_;
  std::string record_;
};

class SearchCsv final : public SearchWriter {
 public:
  explicit SearchCsv(Output& out)
      : out_(out), agreements_(kPercentDecimals, [](const AgreementResult& a) {
          // Digits and a point: fields that never need quotes.
          return PercentText(a.physical) + "," + PercentText(a.emotional) + "," +
                 PercentText(a.intellectual) + "," + PercentText(a.factor) + ",";
        }) {}
  void Begin() override {
    out_.Write(
        CsvRow({"date", "days_apart", "physical", "emotional", "intellectual", "factor", "sign"}));
  }
  void Found(const MatchedBirth& m) override {
    record_ = IsoDate(m.birth);
    record_ += ',';
    AppendWhole(record_, m.day_distance);
    record_ += ',';
    record_ += agreements_.Of(m.day_distance);
    record_ +=
        signs_.OfDay(m.birth, [](const CalendarDate& date) { return CsvRow({SignUtf8(date)}); });
    out_.Write(record_);
  }

 private:
  Output& out_;
  AgreementTexts agreements_;
  MatchPieces signs_;
  std::string record_;
};

// A match as one JSON object: {"date":…,"sign":…,"days_apart":…,
// "agreement":{…}}, its sign's and its agreement's members written by the
// library once each.
class MatchJsonText {
 public:
  MatchJsonText()
      : agreements_(kPercentDecimals,
                    [](const AgreementResult& a) { return AgreementJson(a).dump() + "}"; }) {}
  void Append(std::string& out, const MatchedBirth& m) {
    out += "{\"date\":\"";
    out += IsoDate(m.birth);
    out += "\",\"sign\":";
    out += signs_.OfDay(m.birth, [](const CalendarDate& date) {
      return Json(SignUtf8(date)).dump() + ",\"days_apart\":";
    });
    AppendWhole(out, m.day_distance);
    out += ",\"agreement\":";
    out += agreements_.Of(m.day_distance);
  }

 private:
  AgreementTexts agreements_;
  MatchPieces signs_;
};

// One document that streams: its members, one match a line, its end.
class SearchJson final : public SearchWriter {
 public:
  SearchJson(Output& out, const Search& q) : out_(out), q_(q) {}
  void Begin() override {
    out_.Write("{\"command\":\"search\",\"seek\":" + Json(SexName(q_.sought)).dump() +
               ",\"known\":" + PersonJson(q_.known).dump() +
               ",\"kind\":" + Json(std::string(1, AgreementKindLetter(q_.kind))).dump() +
               ",\"min\":" + Json(q_.minimum).dump() +
               ",\"from\":" + Json(IsoDate(q_.from)).dump() +
               ",\"to\":" + Json(IsoDate(q_.to)).dump() + ",\"matches\":[");
  }
  void Found(const MatchedBirth& m) override {
    record_ = first_ ? "\n" : ",\n";
    first_ = false;
    match_.Append(record_, m);
    out_.Write(record_);
  }
  void End(bool) override { out_.Write("\n]}\n"); }

 private:
  Output& out_;
  const Search& q_;
  MatchJsonText match_;
  std::string record_;
  bool first_ = true;
};

class SearchJsonLines final : public SearchWriter {
 public:
  explicit SearchJsonLines(Output& out) : out_(out) {}
  void Found(const MatchedBirth& m) override {
    record_.clear();
    match_.Append(record_, m);
    record_ += '\n';
    out_.Write(record_);
  }

 private:
  Output& out_;
  MatchJsonText match_;
  std::string record_;
};

}  // namespace

Couple MakeCouple(const CalendarDate& woman, const CalendarDate& man) {
  // The agreement is left empty at first, because it is computed from days_apart, the last member
  // filled here.
  Couple c{woman, man, {}, DaysApart(woman, man)};
  c.agreement = ComputeAgreement(c.days_apart);
  return c;
}

std::unique_ptr<CoupleWriter> MakeCoupleWriter(Output& out, Format format, bool batch) {
  switch (format) {
    case Format::kText:
      return std::make_unique<CoupleText>(out);
    case Format::kResults:
      return std::make_unique<CoupleResults>(out);
    case Format::kCsv:
      return std::make_unique<CoupleCsv>(out, batch);
    // The document is one line: JSON and JSON Lines alike.
    case Format::kJson:
    case Format::kJsonl:
      return std::make_unique<CoupleJson>(out);
    case Format::kIcs:
      break;
  }
  // No couple's format is an iCalendar file: the parser takes none.
  throw std::logic_error("no writer of a couple in " + std::string(FormatName(format)));
}

std::unique_ptr<SearchWriter> MakeSearchWriter(Output& out, Format format, const Search& question) {
  switch (format) {
    case Format::kText:
      return std::make_unique<SearchText>(out, question);
    case Format::kResults:
      return std::make_unique<SearchResults>(out, question);
    case Format::kCsv:
      return std::make_unique<SearchCsv>(out);
    case Format::kJson:
      return std::make_unique<SearchJson>(out, question);
    case Format::kJsonl:
      return std::make_unique<SearchJsonLines>(out);
    case Format::kIcs:
      break;
  }
  // The search's matches are no calendar: the parser takes no ics for it.
  throw std::logic_error("no writer of a search in " + std::string(FormatName(format)));
}

}  // namespace vlnoskop::cli
