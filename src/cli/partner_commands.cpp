// vlnoskop agreement, child and search: the partner section's computations,
// each parsed into its question and handed to the writer of its format.
#include <cstdint>
#include <string>
#include <vector>

#include "calendar/calendar.h"
#include "calendar/date_text.h"
#include "cli/commands.h"
#include "cli/partner_writers.h"
#include "core/child_sex.h"
#include "core/match_filter.h"

namespace vlnoskop::cli {

namespace {

Couple ReadCouple(std::string_view command, const std::vector<std::string>& operands) {
  return MakeCouple(DateArgument(command, "WOMAN", operands[0]),
                    DateArgument(command, "MAN", operands[1]));
}

void RefuseBatchJson(const Arguments& args, Format format) {
  if (args.Has("batch") && format == Format::kJson) {
    throw UsageError("vlnoskop " + std::string(args.Name()) +
                     ": --batch writes JSON as JSON Lines: use --format jsonl");
  }
}

}  // namespace

int AgreementCommand(const Arguments& args, Context& context) {
  const Format format = FormatOf(args);
  RefuseBatchJson(args, format);
  const auto writer = MakeCoupleWriter(context.out, format, args.Has("batch"));
  return ForEachQuestion(args, context, [&](const std::vector<std::string>& operands) {
    ExpectOperands("agreement", operands, args.command->operands);
    writer->Agreement(ReadCouple("agreement", operands));
  });
}

int ChildCommand(const Arguments& args, Context& context) {
  const Format format = FormatOf(args);
  RefuseBatchJson(args, format);
  const auto writer = MakeCoupleWriter(context.out, format, args.Has("batch"));
  return ForEachQuestion(args, context, [&](const std::vector<std::string>& operands) {
    ExpectOperands("child", operands, args.command->operands);
    ChildAnswer a;
    a.couple = ReadCouple("child", operands);
    a.year = static_cast<std::int32_t>(
        WholeArgument("child", "YEAR", operands[2], INT32_MIN, INT32_MAX));
    a.today = context.today;
    // As the section computes it: from the parents' days up to the current
    // year.
    const std::int16_t current_year = context.today.year;
    const std::int16_t woman_days = DaysUntilYear(a.couple.woman, current_year);
    const std::int16_t man_days = DaysUntilYear(a.couple.man, current_year);
    a.grid = ChildSexCells(ConceptionBase(ConceptionDayCount(woman_days, man_days, a.year)));
    writer->Child(a);
  });
}

int SearchCommand(const Arguments& args, Context& context) {
  ExpectOperands("search", args.positionals, args.command->operands);
  SearchQuestion q;
  q.woman_sought = *args.Value("seek") == "woman";
  q.known = DateArgument("search", "--known", *args.Value("known"));
  q.kind = static_cast<char>((*args.Value("kind"))[0] | 0x20);
  q.minimum = static_cast<int>(WholeArgument("search", "--min", *args.Value("min"), 0, 100));
  q.from = DateArgument("search", "FROM", args.positionals[0]);
  q.to = DateArgument("search", "TO", args.positionals[1]);
  if (IsLater(q.from, q.to)) {
    throw UsageError("vlnoskop search: TO " + PlainDateText(q.to) + " lies before FROM " +
                     PlainDateText(q.from));
  }
  const auto writer = MakeSearchWriter(context.out, FormatOf(args), q);
  writer->Begin();
  // The search's own walk: from one candidate that may match to the next.
  SearchWalk walk = StartWalk(q.known, q.from, q.to);
  CalendarDate dated = WalkBase(walk, q.known, q.from);
  std::int64_t dated_offset = 0;
  const MatchFilter filter = MakeMatchFilter(q.kind, q.minimum, LargestDistance(walk));
  bool found = false;
  while (SeekMatch(filter, walk)) {
    const std::int64_t offset = CandidateOffset(walk);
    dated = DateFromOffset(dated, static_cast<double>(offset), static_cast<double>(dated_offset));
    dated_offset = offset;
    writer->Match(dated, walk.day_distance,
                  ComputeAgreement(static_cast<double>(walk.day_distance)));
    found = true;
    AdvanceWalk(walk);
  }
  writer->End(found);
  return 0;
}

}  // namespace vlnoskop::cli
