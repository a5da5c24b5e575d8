// vlnoskop agreement, child and search: the partner section's computations,
// each parsed into its question and handed to the writer of its format.
#include <cstdint>
#include <string>
#include <vector>

#include "calendar/calendar.h"
#include "calendar/date_text.h"
#include "cli/commands.h"
#include "cli/partner_writers.h"
#include "cli/sex_names.h"
#include "core/child_sex.h"
#include "core/match_walk.h"
#include "platform/texts.h"

namespace vlnoskop::cli {

namespace {

// Operands are indexed unchecked, so ExpectOperands must have run first. The order is fixed: the
// woman's date, then the man's.
Couple ReadCouple(std::string_view command, const std::vector<std::string>& operands) {
  return MakeCouple(DateArgument(command, "WOMAN", operands[0]),
                    DateArgument(command, "MAN", operands[1]));
}

// Called before a writer is made, so that a refused command has written nothing. Without a batch
// both JSON formats pass, and share one writer.
void RefuseBatchJson(const Arguments& args, Format format) {
  if (args.Has("batch") && format == Format::kJson) {
    throw UsageError(
        "vlnoskop " + std::string(args.Name()) + ": " +
        std::string(TrMessage("--batch writes JSON as JSON Lines: use --format jsonl")));
  }
}

}  // namespace

int AgreementCommand(const Arguments& args, Context& context) {
  const Format format = FormatOf(args);
  RefuseBatchJson(args, format);
  // One writer serves the whole batch, since it remembers what it has written: the CSV head goes
  // out once, and text answers after the first get an empty line before them.
  const auto writer = MakeCoupleWriter(context.out, format, args.Has("batch"));
  return ForEachQuestion(
      args, context,
      [&](const std::vector<std::string>& operands) {
        ExpectOperands("agreement", operands, args.command->operands);
        writer->Agreement(ReadCouple("agreement", operands));
      },
      [&] { writer->Begin(CoupleQuestion::kAgreement); });
}

int ChildCommand(const Arguments& args, Context& context) {
  const Format format = FormatOf(args);
  RefuseBatchJson(args, format);
  const auto writer = MakeCoupleWriter(context.out, format, args.Has("batch"));
  return ForEachQuestion(
      args, context,
      [&](const std::vector<std::string>& operands) {
        ExpectOperands("child", operands, args.command->operands);
        ChildAnswer a;
        a.couple = ReadCouple("child", operands);
        // The bounds are those of int32_t, so the cast keeps the value.
        a.year = static_cast<std::int32_t>(
            WholeArgument("child", "YEAR", operands[2], INT32_MIN, INT32_MAX));
        a.today = context.today;
        // As the section computes it: from the parents' days up to the current
        // year.
        const std::int16_t current_year = context.today.year;
        // Both counts run to today's year, not to the YEAR asked about, which enters only in
        // ConceptionDayCount below.
        const std::int16_t woman_days = DaysUntilYear(a.couple.woman, current_year);
        const std::int16_t man_days = DaysUntilYear(a.couple.man, current_year);
        a.grid = ChildSexCells(ConceptionBase(ConceptionDayCount(woman_days, man_days, a.year)));
        writer->Child(a);
      },
      [&] { writer->Begin(CoupleQuestion::kChild); });
}

int SearchCommand(const Arguments& args, Context& context) {
  ExpectOperands("search", args.positionals, args.command->operands);
  // The options' values are dereferenced without a test: seek, known, kind and min must be present
  // by now.
  Search search;
  // The word is checked by the parser: it names a sex.
  search.sought = SexOfName(*args.Value("seek")).value_or(Sex::kWoman);
  search.known = DateArgument("search", "--known", *args.Value("known"));
  // The letter is checked by the parser: it is a kind.
  search.kind = AgreementKindOfLetter((*args.Value("kind"))[0]).value_or(AgreementKind::kFactor);
  search.minimum = static_cast<int>(WholeArgument("search", "--min", *args.Value("min"), 0, 100));
  search.from = DateArgument("search", "FROM", args.positionals[0]);
  search.to = DateArgument("search", "TO", args.positionals[1]);
  // Equal dates pass, giving a range of one day. The test comes before Begin, so a reversed range
  // leaves the output empty.
  if (IsLater(search.from, search.to)) {
    throw UsageError("vlnoskop search: " +
                     Filled(TrMessage("TO {1} lies before {2}"),
                            {PlainDateText(search.to), "FROM " + PlainDateText(search.from)}));
  }
  // The results and JSON writers keep a reference to search, which must therefore outlive the
  // writer and stay unchanged.
  const auto writer = MakeSearchWriter(context.out, FormatOf(args), search);
  writer->Begin();
  bool found = false;
  MatchWalk walk(search);
  // Each match is written as it is found and none is kept, so memory does not grow with the range.
  while (const std::optional<MatchedBirth> match = walk.NextBirth()) {
    writer->Found(*match);
    found = true;
  }
  // Needed without a match too: JSON closes its array here, and text says that nothing was found.
  writer->End(found);
  // A search that finds nothing still returns 0.
  return 0;
}

}  // namespace vlnoskop::cli
