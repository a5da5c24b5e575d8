// The command line's definitions, each written once: the commands (their
// operands, what they do, their formats, an example) and the options (name,
// the form of the value, a one-line help, the rule the value must keep, the
// values a shell may offer). Each command's --help, the manual's option
// lists and the bash and zsh completions (option_documents.h) are made from
// them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vlnoskop::cli {

enum class Format { kText, kResults, kCsv, kJson, kJsonl, kIcs };

// What a value must be; the parser checks it, so that every command says a
// wrong value alike.
enum class ValueRule {
  kFlag,        // no value
  kDate,        // a date in one of the two forms
  kChoice,      // one of the option's choices
  kCategories,  // a comma-separated list of categories
  kPercent,     // a whole number from 0 to 100
  kFile,        // a file name, or "-"
  kTime,        // HH:MM, 00:00 to 23:59
  kName,        // a short text without control characters
};

// The commands, as bits of the set of commands an option belongs to.
enum CommandBit : std::uint8_t {
  kDays = 1,
  kAgreement = 2,
  kChild = 4,
  kSearch = 8,
  kChart = 16,
};

struct OptionDefinition {
  std::string_view name;   // without the leading "--"
  std::string_view value;  // the value's form in the help ("DATE"); empty for a flag
  std::string_view help;   // one line
  ValueRule rule;
  std::uint8_t commands;  // CommandBit set
  // kChoice: the values taken (in any case). A list of categories offers
  // the words the category parser takes (CategoryWords), not these.
  std::span<const std::string_view> choices;
  bool required = false;  // the command cannot run without it
};

struct FormatDefinition {
  Format format;
  std::string_view help;  // what the format writes for this command
};

struct OperandDefinition {
  std::string_view name;  // "BIRTH"
  bool optional = false;  // may be left out (and every one after it)
  bool date = true;       // a date (else a whole number, as YEAR)
};

struct CommandDefinition {
  std::string_view name;
  CommandBit bit;
  std::span<const OperandDefinition> operands;
  std::string_view summary;                   // one line for the overview
  std::string_view description;               // the help's paragraph, lines of at most 78 columns
  std::span<const FormatDefinition> formats;  // the first is the default; none: no --format
  std::string_view example;
};

std::span<const OptionDefinition> Options();
// The options of vlnoskop without a command, which the interactive program
// takes (--quiet, -h or --help, --version): offered by the completions
// beside the commands. Their rule and commands are unused.
std::span<const OptionDefinition> ProgramOptions();
std::span<const CommandDefinition> Commands();

const CommandDefinition* FindCommandDefinition(std::string_view name);
// The option of that name that the command takes, or null.
const OptionDefinition* FindOption(const CommandDefinition& command, std::string_view name);

std::string_view FormatName(Format format);

// "days BIRTH [FROM [TO]]".
std::string Synopsis(const CommandDefinition& command);

// The command's --help, and the overview of "vlnoskop help".
std::string CommandHelp(const CommandDefinition& command);
std::string OverviewHelp();
std::string HelpCommandHelp();

}  // namespace vlnoskop::cli
