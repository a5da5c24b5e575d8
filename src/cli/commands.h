// What the subcommands share: the options every command takes, the formats,
// and the commands themselves.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "calendar/calendar_date.h"
#include "cli/arguments.h"
#include "cli/output.h"

namespace vlnoskop::cli {

enum class Format { kText, kResults, kCsv, kJson, kIcs };

struct Context {
  Output& out;
  CalendarDate today;  // the clock's, or --today's
};

// --format's value among the allowed ones (the first is the default).
Format FormatOption(const Arguments& args, std::span<const Format> allowed);

// Exactly `count` positionals (at least `required` of them), each named in
// names for the message, or a UsageError.
void ExpectPositionals(const Arguments& args, std::span<const std::string_view> names,
                       std::size_t required);

// The options every command takes.
inline constexpr OptionRule kFormatOption{"format", true};
inline constexpr OptionRule kTodayOption{"today", true};

int DaysCommand(const Arguments& args, Context& context);
int AgreementCommand(const Arguments& args, Context& context);
int ChildCommand(const Arguments& args, Context& context);
int SearchCommand(const Arguments& args, Context& context);
int ChartCommand(const Arguments& args, Context& context);

// The options of each command, for the parser.
std::span<const OptionRule> DaysOptions();
std::span<const OptionRule> AgreementOptions();
std::span<const OptionRule> ChildOptions();
std::span<const OptionRule> SearchOptions();
std::span<const OptionRule> ChartOptions();

// Each command's --help text.
std::string_view DaysHelp();
std::string_view AgreementHelp();
std::string_view ChildHelp();
std::string_view SearchHelp();
std::string_view ChartHelp();

}  // namespace vlnoskop::cli
