// vlnoskop days BIRTH [FROM [TO]] [--only CATEGORIES]: the biorhythm
// section's found days for a range, as its listing and its results file
// have them.
#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "calendar/calendar.h"
#include "calendar/date_text.h"
#include "cli/categories.h"
#include "cli/cli_date.h"
#include "cli/commands.h"
#include "cli/csv.h"
#include "cli/ics.h"
#include "core/cycles.h"
#include "core/day_classification.h"
#include "core/finding_days.h"
#include "core/found_day_walk.h"
#include "core/result_texts.h"
#include "platform/kamenicky.h"

namespace vlnoskop::cli {

namespace {

using Json = nlohmann::ordered_json;

constexpr OptionRule kOptions[] = {kFormatOption, kTodayOption, {"only", true}};
constexpr Format kFormats[] = {Format::kText, Format::kResults, Format::kCsv, Format::kJson,
                               Format::kIcs};
constexpr std::string_view kPositionals[] = {"BIRTH", "FROM", "TO"};

// The years in which the program's calendar (a leap day in every fourth
// year) and the Gregorian calendar of calendar programs name every day alike.
constexpr int kFirstIcsYear = 1901;
constexpr int kLastIcsYear = 2099;

struct Range : DayRange {
  CategorySelection selection{};
};

// What each category writes, made once per run rather than once per line.
struct CategoryTexts {
  std::string label_utf8;  // the listing's label of a found day, UTF-8
  std::string number;      // 1 to 21
  std::string name;
  std::string calendar_utf8;
  bool multiple = false;
};

std::array<CategoryTexts, kDayCategoryCount> MakeCategoryTexts() {
  std::array<CategoryTexts, kDayCategoryCount> texts;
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

std::string Uid(const CalendarDate& birth, const CalendarDate& day, DayCategory category) {
  return "vlnoskop-" + IsoDate(birth) + "-" + IsoDate(day) + "-" +
         std::to_string(CategoryNumber(category));
}

}  // namespace

std::span<const OptionRule> DaysOptions() {
  return kOptions;
}

std::string_view DaysHelp() {
  return "Usage: vlnoskop days BIRTH [FROM [TO]] [--only CATEGORIES] [--format FORMAT]\n"
         "                     [--today DATE]\n"
         "\n"
         "The found days of the biorhythm section for the days FROM to TO (both\n"
         "included) of a person born on BIRTH, in the section's order, each with its\n"
         "category. FROM is today when left out, TO one month after FROM; FROM may not\n"
         "lie before BIRTH, nor TO before FROM.\n"
         "\n"
         "  --only LIST     a comma-separated list of categories: numbers 1 to 21, names\n"
         "                  (critical-p, critical-e, critical-i, critical-pe, critical-ei,\n"
         "                  critical-pi, critical-pei, and so on for positive and\n"
         "                  negative), or critical, positive, negative for a whole kind\n"
         "  --format text     the listing lines of the screen (UTF-8)\n"
         "           results  the bytes of the section's results file (Kamenicky, CR LF)\n"
         "           csv      date,day_offset,category,name,text\n"
         "           json     one document, see the manual page\n"
         "           ics      an iCalendar file: one all-day event per found day\n"
         "                    (FROM and TO within the years 1901 to 2099)\n"
         "  --today DATE    the date taken as today\n"
         "\n"
         "Dates: D.M.YEAR with points, blanks allowed (1.3.1995, \" 1. 3.1995\", 1.3.-42),\n"
         "or ISO YYYY-MM-DD (1995-03-01); no other separator.\n"
         "\n"
         "Example: vlnoskop days 1.3.1995 1.3.1995 5.4.1995 --only critical --format csv\n";
}

int DaysCommand(const Arguments& args, Context& context) {
  ExpectPositionals(args, kPositionals, 1);
  const Format format = FormatOption(args, kFormats);
  Range range;
  range.birth = DateArgument("days", "BIRTH", args.positionals[0]);
  range.from = args.positionals.size() > 1 ? DateArgument("days", "FROM", args.positionals[1])
                                           : context.today;
  // A FROM left out is today: said so, since the user wrote no FROM.
  const std::string from_text = args.positionals.size() > 1
                                    ? "FROM " + PlainDateText(range.from)
                                    : "FROM (today, " + PlainDateText(range.from) + ")";
  if (IsLater(range.birth, range.from)) {
    throw UsageError("vlnoskop days: " + from_text + " lies before BIRTH " +
                     PlainDateText(range.birth));
  }
  if (args.positionals.size() > 2) {
    range.to = DateArgument("days", "TO", args.positionals[2]);
  } else if (const auto month_later = DefaultEndDate(range.from)) {
    range.to = *month_later;
  } else {
    throw UsageError("vlnoskop days: TO is missing, and one month after " + from_text +
                     " lies beyond the year 32767");
  }
  if (IsLater(range.from, range.to)) {
    throw UsageError("vlnoskop days: TO " + PlainDateText(range.to) + " lies before " + from_text);
  }
  range.selection.fill(true);
  if (const auto only = args.Value("only")) {
    std::string error;
    const auto selection = ParseCategoryList(*only, error);
    if (!selection) throw UsageError("vlnoskop days: --only: " + error);
    range.selection = *selection;
  }
  if (format == Format::kIcs && (range.from.year < kFirstIcsYear || range.to.year > kLastIcsYear)) {
    throw UsageError(
        "vlnoskop days: --format ics needs FROM and TO within the years 1901 to 2099 (outside "
        "them the program's calendar, with a leap day in every fourth year, names days "
        "differently from the calendar programs')");
  }

  Output& out = context.out;
  const auto texts = MakeCategoryTexts();
  switch (format) {
    case Format::kText: {
      // The listing's lines (FoundDayLabel, then the date: FoundDayLine), a
      // double or triple category between empty lines as on the screen.
      bool found = false;
      ForEachFoundDay(range, range.selection,
                      [&](const CalendarDate& date, double, const DayFindings& findings) {
                        const std::string date_line = PaddedDateText(date) + "\n";
                        for (DayCategory category : findings) {
                          const CategoryTexts& c =
                              texts[static_cast<std::size_t>(CategoryIndex(category))];
                          if (c.multiple) out.Write("\n");
                          out.Write(c.label_utf8);
                          out.Write(date_line);
                          if (c.multiple) out.Write("\n");
                        }
                        found = true;
                      });
      if (!found) out.Line(KamToUtf8(NothingFoundLine(false)));
      break;
    }
    case Format::kResults: {
      // The file holds one summary per listing page with findings, in page
      // order, between its opening and closing lines.
      out.Write(ResultsFileBytes(BiorhythmFileOpeningLines()));
      const double first = DaysBetween(range.birth, range.from);
      std::vector<FoundDay> page;
      double page_start = first;
      ForEachFoundDay(range, range.selection,
                      [&](const CalendarDate& date, double offset, const DayFindings& findings) {
                        const double start = PageStart(first, offset);
                        if (start != page_start && !page.empty()) {
                          out.Write(ResultsFileBytes(PageSummaryLines(page)));
                          page.clear();
                        }
                        page_start = start;
                        for (DayCategory category : findings)
                          page.push_back(FoundDay{category, date});
                      });
      if (!page.empty()) out.Write(ResultsFileBytes(PageSummaryLines(page)));
      out.Write(ResultsFileBytes(BiorhythmFileClosingLines()));
      break;
    }
    case Format::kCsv: {
      out.Write(CsvRow({"date", "day_offset", "category", "name", "text"}));
      // A row is the day's two fields, which never need quotes, and the
      // category's three, quoted once for all its rows.
      std::array<std::string, kDayCategoryCount> tails;
      for (int i = 0; i < kDayCategoryCount; ++i) {
        const CategoryTexts& c = texts[static_cast<std::size_t>(i)];
        tails[static_cast<std::size_t>(i)] = CsvRow({c.number, c.name, c.calendar_utf8});
      }
      ForEachFoundDay(range, range.selection,
                      [&](const CalendarDate& date, double offset, const DayFindings& findings) {
                        const std::string head_of_day =
                            IsoDate(date) + "," + NumberText(offset) + ",";
                        for (DayCategory category : findings) {
                          out.Write(head_of_day);
                          out.Write(tails[static_cast<std::size_t>(CategoryIndex(category))]);
                        }
                      });
      break;
    }
    case Format::kJson: {
      Json head = {{"command", "days"},
                   {"birth", IsoDate(range.birth)},
                   {"from", IsoDate(range.from)},
                   {"to", IsoDate(range.to)}};
      Json categories = Json::array();
      for (int i = 0; i < kDayCategoryCount; ++i) {
        if (range.selection[static_cast<std::size_t>(i)]) categories.push_back(i + 1);
      }
      head["categories"] = categories;
      // The document streams: its head, then one found day per line, then
      // its end, each part written by the library.
      std::string text = head.dump();
      text.pop_back();
      out.Write(text);
      out.Write(",\"found\":[");
      // Of each found day only the date and the day offset change, and
      // neither needs escaping: the library writes each category's part once
      // (its name and text escaped), and every found day puts its date and
      // offset before it.
      std::array<std::string, kDayCategoryCount> tails;
      for (int i = 0; i < kDayCategoryCount; ++i) {
        const CategoryTexts& c = texts[static_cast<std::size_t>(i)];
        std::string tail =
            Json{{"category", i + 1}, {"name", c.name}, {"text", c.calendar_utf8}}.dump();
        tails[static_cast<std::size_t>(i)] = "," + tail.substr(1);
      }
      bool first = true;
      ForEachFoundDay(range, range.selection,
                      [&](const CalendarDate& date, double offset, const DayFindings& findings) {
                        const std::string head_of_day =
                            "{\"date\":\"" + IsoDate(date) +
                            "\",\"day_offset\":" + Json(static_cast<std::int64_t>(offset)).dump();
                        for (DayCategory category : findings) {
                          out.Write(first ? "\n" : ",\n");
                          out.Write(head_of_day);
                          out.Write(tails[static_cast<std::size_t>(CategoryIndex(category))]);
                          first = false;
                        }
                      });
      out.Write("\n]}\n");
      break;
    }
    case Format::kIcs: {
      out.Write(IcsHead("VLNOSKOP " + PlainDateText(range.birth)));
      ForEachFoundDay(range, range.selection,
                      [&](const CalendarDate& date, double, const DayFindings& findings) {
                        const CalendarDate next_day = DateFromOffset(date, 1, 0);
                        for (DayCategory category : findings) {
                          const CategoryTexts& c =
                              texts[static_cast<std::size_t>(CategoryIndex(category))];
                          out.Write(IcsEvent(date, next_day, Uid(range.birth, date, category),
                                             c.calendar_utf8, context.today));
                        }
                      });
      out.Write(IcsTail());
      break;
    }
  }
  return 0;
}

}  // namespace vlnoskop::cli
