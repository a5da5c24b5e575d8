// vlnoskop days BIRTH [FROM [TO]]: the biorhythm section's found days for a
// range, as its listing and its results file have them.
#include <string>

#include "calendar/calendar.h"
#include "calendar/date_text.h"
#include "cli/categories.h"
#include "cli/commands.h"
#include "cli/days_writers.h"

namespace vlnoskop::cli {

namespace {

// The years in which the program's calendar (a leap day in every fourth
// year) and the Gregorian calendar of calendar programs name every day alike.
constexpr int kFirstIcsYear = 1901;
constexpr int kLastIcsYear = 2099;

bool IcsYear(const CalendarDate& date) {
  return date.year >= kFirstIcsYear && date.year <= kLastIcsYear;
}

[[noreturn]] void Fail(const std::string& why) {
  throw UsageError("vlnoskop days: " + why);
}

DaysRequest ReadRequest(const Arguments& args, const std::vector<std::string>& operands,
                        const Context& context, bool ics) {
  ExpectOperands("days", operands, args.command->operands);
  DaysRequest r;
  r.birth = DateArgument("days", "BIRTH", operands[0]);
  // An empty FROM or TO (a batch line's empty field) is one left out.
  const bool from_given = operands.size() > 1 && !operands[1].empty();
  const bool to_given = operands.size() > 2 && !operands[2].empty();
  r.from = from_given ? DateArgument("days", "FROM", operands[1]) : context.today;
  // A FROM left out is today: said so, since the user wrote no FROM.
  const std::string from_text =
      from_given ? "FROM " + PlainDateText(r.from) : "FROM (today, " + PlainDateText(r.from) + ")";
  if (IsLater(r.birth, r.from)) Fail(from_text + " lies before BIRTH " + PlainDateText(r.birth));
  if (to_given) {
    r.to = DateArgument("days", "TO", operands[2]);
  } else if (const auto month_later = DefaultEndDate(r.from)) {
    r.to = *month_later;
  } else {
    Fail("TO is missing, and one month after " + from_text + " lies beyond the year 32767");
  }
  if (IsLater(r.from, r.to)) Fail("TO " + PlainDateText(r.to) + " lies before " + from_text);
  if (ics && (!IcsYear(r.from) || !IcsYear(r.to))) {
    Fail(
        "--format ics needs FROM and TO within the years 1901 to 2099 (outside them the "
        "program's calendar, with a leap day in every fourth year, names days differently "
        "from the calendar programs')");
  }
  return r;
}

}  // namespace

int DaysCommand(const Arguments& args, Context& context) {
  DaysSettings settings;
  settings.format = FormatOf(args);
  settings.batch = args.Has("batch");
  settings.today = context.today;
  const bool ics = settings.format == Format::kIcs;
  settings.selection.fill(true);
  if (const auto only = args.Value("only")) {
    std::string error;
    settings.selection = *ParseCategoryList(*only, error);  // checked by the parser
  }
  for (const char* option : {"name", "remind"}) {
    if (args.Has(option) && !ics) Fail("--" + std::string(option) + " is for --format ics only");
  }
  settings.name = args.Value("name");
  if (const auto remind = args.Value("remind")) settings.remind_minutes = ClockTime(*remind);
  if (settings.batch && ics)
    Fail("--batch cannot write ics: a calendar file holds one person's days");
  if (settings.batch && settings.format == Format::kJson) {
    Fail("--batch writes JSON as JSON Lines: use --format jsonl");
  }
  if (ics && !IcsYear(context.today)) {
    // The stamp of every event is today: it must be a day that calendar
    // programs have.
    Fail(std::string(context.today_given ? "--today " : "today ") + PlainDateText(context.today) +
         " lies outside the years 1901 to 2099 that --format ics takes (it dates the events)");
  }
  const auto writer = MakeDaysWriter(context.out, settings);
  const int status = ForEachQuestion(
      args, context,
      [&](const std::vector<std::string>& operands) {
        writer->Answer(ReadRequest(args, operands, context, ics));
      },
      [&] { writer->Begin(); });
  writer->Finish();
  return status;
}

}  // namespace vlnoskop::cli
