// The words after a subcommand: positional arguments and --options, in any
// order ("--name value" or "--name=value"; "--" ends the options, so that a
// positional may begin with "--"). Anything wrong is a UsageError whose text
// names the argument and says why.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/calendar_date.h"
#include "platform/edition_exit.h"

namespace vlnoskop::cli {

using vlnoskop::UsageError;

struct OptionRule {
  std::string_view name;  // without the leading "--"
  bool takes_value = true;
};

struct Arguments {
  std::string command;
  std::vector<std::string> positionals;
  std::map<std::string, std::string, std::less<>> options;  // a flag holds ""
  bool help = false;                                        // --help or -h anywhere

  bool Has(std::string_view option) const { return options.find(option) != options.end(); }
  // The option's value, or nothing when it was not given.
  std::optional<std::string> Value(std::string_view option) const;
};

// Splits the words. An option that the command does not know, or one that
// needs a value and has none, is a UsageError.
Arguments ParseArguments(std::string_view command, const std::vector<std::string>& words,
                         std::span<const OptionRule> options);

// A date argument ("BIRTH", "--known"), or a UsageError that names it.
CalendarDate DateArgument(std::string_view command, std::string_view name, std::string_view text);

// A whole number in [low, high], or a UsageError that names the argument.
long long WholeArgument(std::string_view command, std::string_view name, std::string_view text,
                        long long low, long long high);

}  // namespace vlnoskop::cli
