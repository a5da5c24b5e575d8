// vlnoskop days BIRTH [FROM [TO]]: the biorhythm section's found days for a
// range, as its listing and its results file have them.
#include <string>

#include "calendar/calendar.h"
#include "calendar/date_text.h"
#include "cli/categories.h"
#include "cli/commands.h"
#include "cli/days_writers.h"
#include "platform/texts.h"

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
      from_given ? "FROM " + PlainDateText(r.from)
                 : Filled(TrMessage("FROM (today, {1})"), {PlainDateText(r.from)});
  if (IsLater(r.birth, r.from))
    Fail(Filled(TrMessage("{1} lies before BIRTH {2}"), {from_text, PlainDateText(r.birth)}));
  if (to_given) {
    r.to = DateArgument("days", "TO", operands[2]);
  } else if (const auto month_later = DefaultEndDate(r.from)) {
    r.to = *month_later;
  } else {
    Fail(Filled(TrMessage("TO is missing, and one month after {1} lies beyond the year 32767"),
                {from_text}));
  }
  if (IsLater(r.from, r.to))
    Fail(Filled(TrMessage("TO {1} lies before {2}"), {PlainDateText(r.to), from_text}));
  if (ics && (!IcsYear(r.from) || !IcsYear(r.to))) {
    Fail(std::string(
        TrMessage("--format ics needs FROM and TO within the years 1901 to 2099 (outside them the "
                  "program's calendar, with a leap day in every fourth year, names days "
                  "differently from the calendar programs')")));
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
    if (args.Has(option) && !ics)
      Fail(Filled(TrMessage("{1} is for --format ics only"), {"--" + std::string(option)}));
  }
  settings.name = args.Value("name");
  if (const auto remind = args.Value("remind")) settings.remind_minutes = ClockTime(*remind);
  if (settings.batch && ics)
    Fail(std::string(
        TrMessage("--batch cannot write ics: a calendar file holds one person's days")));
  if (settings.batch && settings.format == Format::kJson) {
    Fail(std::string(TrMessage("--batch writes JSON as JSON Lines: use --format jsonl")));
  }
  if (ics && !IcsYear(context.today)) {
    // The stamp of every event is today: it must be a day that calendar
    // programs have.
    Fail(Filled(context.today_given ? TrMessage("--today {1} lies outside the years 1901 to 2099 "
                                                "that --format ics takes (it dates the events)")
                                    : TrMessage("today {1} lies outside the years 1901 to 2099 "
                                                "that --format ics takes (it dates the events)"),
                {PlainDateText(context.today)}));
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
