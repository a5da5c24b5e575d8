#include "cli/days_writers.h"

#include <array>
#include <nlohmann/json.hpp>
#include <vector>

#include "calendar/calendar.h"
#include "calendar/date_text.h"
#include "cli/categories.h"
#include "cli/cli_date.h"
#include "cli/csv.h"
#include "cli/ics.h"
#include "core/finding_days.h"
#include "core/found_day_walk.h"
#include "core/result_texts.h"
#include "platform/kamenicky.h"

namespace vlnoskop::cli {

namespace {

using Json = nlohmann::ordered_json;

// What each category writes, made once per run rather than once per line.
struct CategoryTexts {
  std::string label_utf8;  // the listing's label of a found day, UTF-8
  std::string number;      // 1 to 21
  std::string name;
  std::string calendar_utf8;
  bool multiple = false;
};

using AllCategoryTexts = std::array<CategoryTexts, kDayCategoryCount>;

AllCategoryTexts MakeCategoryTexts() {
  AllCategoryTexts texts;
  for (int i = 0; i < kDayCategoryCount; ++i) {
    const DayCategory category = CategoryAt(i);
    CategoryTexts& c = texts[static_cast<std::size_t>(i)];
    c.label_utf8 = KamToUtf8(FoundDayLabel(category));
    c.number = std::to_string(CategoryNumber(category));
    c.name = CategoryName(category);
    c.calendar_utf8 = CalendarText(category);
    c.multiple = IsMultiple(category);
  }
  return texts;
}

const CategoryTexts& TextsOf(const AllCategoryTexts& texts, DayCategory category) {
  return texts[static_cast<std::size_t>(CategoryIndex(category))];
}

// The question's range for the core's walk.
DayRange RangeOf(const DaysRequest& r) {
  return DayRange{r.birth, r.from, r.to};
}

class Writer : public DaysWriter {
 public:
  Writer(Output& out, const DaysSettings& settings)
      : out_(out),
        settings_(settings),
        texts_(MakeCategoryTexts()),
        finding_days_(settings.selection) {}

 protected:
  Output& out_;
  const DaysSettings& settings_;
  const AllCategoryTexts texts_;
  const FindingDays finding_days_;
};

// The listing's lines (FoundDayLabel, then the date: FoundDayLine), a double
// or triple category between empty lines as on the screen; when the last
// page of the range found nothing, the line the screen shows for it.
class TextWriter final : public Writer {
 public:
  using Writer::Writer;
  void Answer(const DaysRequest& r) override {
    if (answered_) out_.Write("\n");
    answered_ = true;
    bool found = false, blank_last = false;
    const bool last_page_found = ForEachFoundDayByPage(
        RangeOf(r), finding_days_,
        [&](const DayWithFindings& day, double) {
          const std::string date_line = PaddedDateText(day.date) + "\n";
          for (DayCategory category : day.findings) {
            const CategoryTexts& c = TextsOf(texts_, category);
            if (c.multiple) out_.Write("\n");
            out_.Write(c.label_utf8);
            out_.Write(date_line);
            if (c.multiple) out_.Write("\n");
            blank_last = c.multiple;
          }
          found = true;
        },
        [] {});
    if (last_page_found) return;
    if (found && !blank_last) out_.Write("\n");
    out_.Line(KamToUtf8(NothingFoundLine(found)));
  }

 private:
  bool answered_ = false;
};

// The file holds one summary per listing page with findings, in page order,
// between its opening and closing lines.
class ResultsWriter final : public Writer {
 public:
  using Writer::Writer;
  void Answer(const DaysRequest& r) override {
    out_.Write(ResultsFileBytes(BiorhythmFileOpeningLines()));
    std::vector<FoundDay> page;
    const auto file_page = [&] {
      out_.Write(ResultsFileBytes(PageSummaryLines(page)));
      page.clear();
    };
    // The last page, left open by the walk, ends with the listing.
    if (ForEachFoundDayByPage(
            RangeOf(r), finding_days_,
            [&](const DayWithFindings& day, double) {
              for (DayCategory category : day.findings)
                page.push_back(FoundDay{category, day.date});
            },
            file_page))
      file_page();
    out_.Write(ResultsFileBytes(BiorhythmFileClosingLines()));
  }
};

// One header; a row per finding: with --batch the question's three dates
// first, then the day's two fields, which never need quotes, and the
// category's three, quoted once for all its rows.
class CsvWriter final : public Writer {
 public:
  CsvWriter(Output& out, const DaysSettings& settings) : Writer(out, settings) {
    for (int i = 0; i < kDayCategoryCount; ++i) {
      const CategoryTexts& c = texts_[static_cast<std::size_t>(i)];
      tails_[static_cast<std::size_t>(i)] = CsvRow({c.number, c.name, c.calendar_utf8});
    }
  }
  // The header: before the lines of a batch, with the answer to a question
  // on the command line (a wrong argument leaves the output empty).
  void Begin() override {
    if (headed_) return;
    if (settings_.batch) out_.Write("birth,from,to,");
    out_.Write(CsvRow({"date", "day_offset", "category", "name", "text"}));
    headed_ = true;
  }
  void Answer(const DaysRequest& r) override {
    Begin();
    const std::string question =
        settings_.batch ? IsoDate(r.birth) + "," + IsoDate(r.from) + "," + IsoDate(r.to) + ","
                        : std::string();
    ForEachFoundDay(RangeOf(r), finding_days_,
                    [&](const CalendarDate& date, double offset, const DayFindings& findings) {
                      const std::string head =
                          question + IsoDate(date) + "," + WholeText(offset) + ",";
                      for (DayCategory category : findings) {
                        out_.Write(head);
                        out_.Write(tails_[static_cast<std::size_t>(CategoryIndex(category))]);
                      }
                    });
  }

 private:
  std::array<std::string, kDayCategoryCount> tails_;
  bool headed_ = false;
};

// Of each found day only the date and the day offset change, and neither
// needs escaping: the library writes each category's members once (its name
// and text escaped), and every found day puts its date and offset before
// them. Returns the members after the day's, from the comma on.
std::array<std::string, kDayCategoryCount> JsonTails(const AllCategoryTexts& texts) {
  std::array<std::string, kDayCategoryCount> tails;
  for (int i = 0; i < kDayCategoryCount; ++i) {
    const CategoryTexts& c = texts[static_cast<std::size_t>(i)];
    const std::string members =
        Json{{"category", i + 1}, {"name", c.name}, {"text", c.calendar_utf8}}.dump();
    tails[static_cast<std::size_t>(i)] = "," + members.substr(1);
  }
  return tails;
}

std::string JsonDayHead(const CalendarDate& date, double offset) {
  return "{\"date\":\"" + IsoDate(date) + "\",\"day_offset\":" + WholeText(offset);
}

// One document that streams: its members, then one found day a line, then
// its end.
class JsonWriter final : public Writer {
 public:
  using Writer::Writer;
  void Answer(const DaysRequest& r) override {
    Json categories = Json::array();
    for (int i = 0; i < kDayCategoryCount; ++i) {
      if (settings_.selection[static_cast<std::size_t>(i)]) categories.push_back(i + 1);
    }
    out_.Write("{\"command\":\"days\",\"birth\":" + Json(IsoDate(r.birth)).dump() + ",\"from\":" +
               Json(IsoDate(r.from)).dump() + ",\"to\":" + Json(IsoDate(r.to)).dump() +
               ",\"categories\":" + categories.dump() + ",\"found\":[");
    const auto tails = JsonTails(texts_);
    bool first = true;
    ForEachFoundDay(RangeOf(r), finding_days_,
                    [&](const CalendarDate& date, double offset, const DayFindings& findings) {
                      const std::string head = JsonDayHead(date, offset);
                      for (DayCategory category : findings) {
                        out_.Write(first ? "\n" : ",\n");
                        out_.Write(head);
                        out_.Write(tails[static_cast<std::size_t>(CategoryIndex(category))]);
                        first = false;
                      }
                    });
    out_.Write("\n]}\n");
  }
};

// JSON Lines: one object a finding, with --batch the question's dates first.
class JsonLinesWriter final : public Writer {
 public:
  JsonLinesWriter(Output& out, const DaysSettings& settings)
      : Writer(out, settings), tails_(JsonTails(texts_)) {
    for (std::string& tail : tails_) tail += "\n";
  }
  void Answer(const DaysRequest& r) override {
    const std::string question = settings_.batch
                                     ? "{\"birth\":\"" + IsoDate(r.birth) + "\",\"from\":\"" +
                                           IsoDate(r.from) + "\",\"to\":\"" + IsoDate(r.to) + "\","
                                     : "{";
    ForEachFoundDay(RangeOf(r), finding_days_,
                    [&](const CalendarDate& date, double offset, const DayFindings& findings) {
                      const std::string head = question + JsonDayHead(date, offset).substr(1);
                      for (DayCategory category : findings) {
                        out_.Write(head);
                        out_.Write(tails_[static_cast<std::size_t>(CategoryIndex(category))]);
                      }
                    });
  }

 private:
  std::array<std::string, kDayCategoryCount> tails_;
};

// An iCalendar file: the calendar's head, an all-day event per finding, its
// end. Written for one question (the command refuses ics with --batch).
class IcsWriter final : public Writer {
 public:
  using Writer::Writer;
  void Answer(const DaysRequest& r) override {
    const std::string who = settings_.name ? *settings_.name : PlainDateText(r.birth);
    out_.Write(IcsHead("VLNOSKOP " + who));
    const IcsPerson person{who, settings_.name.has_value(), r.birth, settings_.today,
                           settings_.remind_minutes};
    ForEachFoundDay(RangeOf(r), finding_days_,
                    [&](const CalendarDate& date, double, const DayFindings& findings) {
                      for (DayCategory category : findings)
                        out_.Write(IcsEvent(person, date, category));
                    });
    out_.Write(IcsTail());
  }
};

}  // namespace

std::unique_ptr<DaysWriter> MakeDaysWriter(Output& out, const DaysSettings& settings) {
  switch (settings.format) {
    case Format::kText:
      return std::make_unique<TextWriter>(out, settings);
    case Format::kResults:
      return std::make_unique<ResultsWriter>(out, settings);
    case Format::kCsv:
      return std::make_unique<CsvWriter>(out, settings);
    case Format::kJson:
      return std::make_unique<JsonWriter>(out, settings);
    case Format::kJsonl:
      return std::make_unique<JsonLinesWriter>(out, settings);
    case Format::kIcs:
      break;
  }
  return std::make_unique<IcsWriter>(out, settings);
}

}  // namespace vlnoskop::cli
