// The words after a subcommand: operands and --options, in any order
// ("--name value" or "--name=value"; "--" ends the options, so that an
// operand may begin with "--"), each option checked against its definition.
// Anything wrong is a UsageError whose text names the argument and says why.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/calendar_date.h"
#include "cli/options.h"
#include "platform/edition_exit.h"
#include "platform/quoted_text.h"

namespace vlnoskop::cli {

// The longest name a calendar title takes (--name), in bytes.
inline constexpr std::size_t kLongestName = 100;

using vlnoskop::Escaped;
using vlnoskop::Quoted;
using vlnoskop::UsageError;

struct Arguments {
  const CommandDefinition* command = nullptr;
  std::vector<std::string> positionals;
  std::map<std::string, std::string, std::less<>> options;  // a flag holds ""
  bool help = false;                                        // --help or -h anywhere

  std::string_view Name() const { return command->name; }
  bool Has(std::string_view option) const { return options.find(option) != options.end(); }
  // The option's value, or nothing when it was not given.
  std::optional<std::string> Value(std::string_view option) const;
};

// Splits the words and checks every option's value by its rule. An option
// that the command does not know, one that needs a value and has none, a
// value its rule refuses and a required option left out (unless help is
// asked for) are UsageErrors.
Arguments ParseArguments(const CommandDefinition& command, const std::vector<std::string>& words);

// --format's value among the command's formats (the first is the default).
Format FormatOf(const Arguments& args);

// Exactly as many operands as the command has (those marked optional may be
// left out, or empty), each date among them a date, or a UsageError: the
// first operand that is empty or no date is named before a count that is
// wrong.
void ExpectOperands(std::string_view command, const std::vector<std::string>& operands,
                    std::span<const OperandDefinition> definitions);

// A date argument ("BIRTH", "--known"), or a UsageError that names it.
CalendarDate DateArgument(std::string_view command, std::string_view name, std::string_view text);

// A whole number in [low, high], or a UsageError that names the argument.
long long WholeArgument(std::string_view command, std::string_view name, std::string_view text,
                        long long low, long long high);

// "HH:MM" as minutes after midnight, or nothing.
std::optional<int> ClockTime(std::string_view text);

// Two words alike but for the case of their ASCII letters: how every word
// in a value is taken (a choice, a category's name), so that the case of a
// value never matters.
bool SameWord(std::string_view a, std::string_view b);

}  // namespace vlnoskop::cli
