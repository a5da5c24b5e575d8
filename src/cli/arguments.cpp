/*
 * Turns the words after a subcommand into an Arguments value and holds the checks on single values
 * that the commands use too. ParseArguments goes over the words once to tell options from
 * operands, then checks the option values in a second pass, which a request for help skips.
 * Operands are only collected there, and a command passes them to ExpectOperands before it reads
 * them by position, as ChartCommand does. A refused word or value leaves through Fail as a
 * UsageError, while ClockTime and SameWord only report to their caller.
 */
#include "cli/arguments.h"

#include <cerrno>
#include <cstdlib>

#include "cli/categories.h"
#include "cli/cli_date.h"
#include "platform/texts.h"

namespace vlnoskop::cli {

namespace {

// ForEachQuestion looks for this very prefix at the start of a message to put the line number
// after it. If the two differed, a batch error would carry the command's name twice.
[[noreturn]] void Fail(std::string_view command, const std::string& why) {
  throw UsageError("vlnoskop " + std::string(command) + ": " + why);
}

std::string SeeHelp(std::string_view command) {
  return Filled(TrMessage(" (see vlnoskop {1} --help)"), {command});
}

// The value as the commands read it: a choice in the spelling of its
// definition, whatever the case it was typed in (--format CSV, --seek Woman,
// --kind c), every other value as it was given. A wrong value is a
// UsageError.
std::string CheckValue(const CommandDefinition& command, const OptionDefinition& option,
                       const std::string& value) {
  const std::string name = "--" + std::string(option.name);
  switch (option.rule) {
    case ValueRule::kFlag:
      break;
    case ValueRule::kDate:
      DateArgument(command.name, name, value);
      break;
    case ValueRule::kChoice: {
      std::string names;
      // The words for --format come from the command's own formats, so one that only another
      // command writes is refused, and the message lists this command's alone.
      if (option.name == "format") {
        for (const FormatDefinition& f : command.formats) {
          if (SameWord(FormatName(f.format), value)) return std::string(FormatName(f.format));
          names += (names.empty() ? "" : "|") + std::string(FormatName(f.format));
        }
      } else {
        for (std::string_view choice : option.choices) {
          if (SameWord(choice, value)) return std::string(choice);
          names += (names.empty() ? "" : "|") + std::string(choice);
        }
      }
      Fail(command.name,
           Filled(TrMessage("{1} {2} is not one of {3}"), {name, Quoted(value), names}));
    }
    case ValueRule::kCategories: {
      std::string error;
      if (!ParseCategoryList(value, error)) Fail(command.name, name + ": " + error);
      break;
    }
    case ValueRule::kPercent:
      WholeArgument(command.name, name, value, 0, 100);
      break;
    case ValueRule::kFile:
      if (value.empty()) Fail(command.name, Filled(TrMessage("{1} needs a file name"), {name}));
      break;
    case ValueRule::kTime:
      if (!ClockTime(value))
        Fail(command.name,
             Filled(TrMessage("{1} {2} is not a time from 00:00 to 23:59"), {name, Quoted(value)}));
      break;
    case ValueRule::kName: {
      if (value.empty()) Fail(command.name, Filled(TrMessage("{1} needs a name"), {name}));
      // Bytes are counted, not letters: 100 pass and 101 do not, and č takes two in UTF-8.
      if (value.size() > kLongestName)
        Fail(command.name, Filled(TrMessage("{1} is longer than {2} bytes"),
                                  {name, std::to_string(kLongestName)}));
      if (!IsPlainText(value))
        Fail(command.name, Filled(TrMessage("{1} {2} holds control characters or no UTF-8"),
                                  {name, Quoted(value)}));
      break;
    }
  }
  return value;
}

}  // namespace

bool SameWord(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// A flag that was given yields an empty string, not nullopt, so the optional itself must be tested
// rather than its text.
std::optional<std::string> Arguments::Value(std::string_view option) const {
  const auto it = options.find(option);
  if (it == options.end()) return std::nullopt;
  return it->second;
}

Arguments ParseArguments(const CommandDefinition& command, const std::vector<std::string>& words) {
  Arguments args;
  args.command = &command;
  bool options_ended = false;
  // Holds the options in the order typed, where the map sorts them by name, so the first wrong
  // value typed is the one reported.
  std::vector<std::pair<const OptionDefinition*, std::string>> given;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    // A single dash does not make an option: "-" and a date such as -0044-03-15 are operands.
    if (options_ended || word.size() < 2 || word.compare(0, 2, "--") != 0) {
      if (!options_ended && word == "-h") {
        args.help = true;
        continue;
      }
      args.positionals.push_back(word);
      continue;
    }
    if (word == "--") {
      options_ended = true;
      continue;
    }
    const std::size_t equals = word.find('=');
    // "--png=a=b" has its first = at 5, so the name is the 3 characters from 2, png, and the value
    // is a=b.
    const std::string name =
        word.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
    if (name == "help") {
      args.help = true;
      continue;
    }
    const OptionDefinition* option = FindOption(command, name);
    if (option == nullptr) {
      Fail(command.name,
           Filled(TrMessage("unknown option {1}"), {Quoted("--" + name)}) + SeeHelp(command.name));
    }
    const bool takes_value = option->rule != ValueRule::kFlag;
    std::string value;
    if (equals != std::string::npos) {
      if (!takes_value) Fail(command.name, Filled(TrMessage("{1} takes no value"), {"--" + name}));
      value = word.substr(equals + 1);
    } else if (takes_value) {
      if (i + 1 >= words.size())
        Fail(command.name, Filled(TrMessage("{1} needs a value"), {"--" + name}));
      // The next word is taken whatever it looks like, so "--png --batch" names a file --batch.
      // Moving i past it keeps it from being read again as an option.
      value = words[++i];
    }
    // Which of two values was meant cannot be told: neither is taken.
    if (!args.options.emplace(name, value).second)
      Fail(command.name, Filled(TrMessage("{1} is given twice"), {"--" + name}));
    given.emplace_back(option, value);
  }
  // With help set the options still hold unchecked text and a required one may be absent, so
  // callers must look at help first.
  if (args.help) return args;
  // Puts the definition's spelling of a choice in place of the typed one, which FormatOf relies
  // on, as it compares exactly.
  for (const auto& [option, value] : given)
    args.options[std::string(option->name)] = CheckValue(command, *option, value);
  for (const OptionDefinition& option : Options()) {
    if (option.required && (option.commands & command.bit) != 0 && !args.Has(option.name)) {
      Fail(command.name, Filled(TrMessage("{1} is missing ({2})"),
                                {"--" + std::string(option.name), TrEnglish(option.help)}));
    }
  }
  return args;
}

// Without --format the first round of the loop already returns, so the order of the formats sets
// the default. The command needs at least one format, or front() has no element.
Format FormatOf(const Arguments& args) {
  const auto value = args.Value("format");
  for (const FormatDefinition& f : args.command->formats) {
    if (!value || FormatName(f.format) == *value) return f.format;
  }
  return args.command->formats.front().format;  // checked by the parser
}

void ExpectOperands(std::string_view command, const std::vector<std::string>& operands,
                    std::span<const OperandDefinition> definitions) {
  const std::size_t given = operands.size();
  // A date that is wrong is said before a missing or extra operand: "bad"
  // alone is a bad date rather than one date too few.
  for (std::size_t i = 0; i < given && i < definitions.size(); ++i) {
    // An empty operand (a batch line's empty field) stands for one left
    // out where that may be, and is wrong elsewhere.
    if (operands[i].empty()) {
      if (definitions[i].optional) continue;
      Fail(command, Filled(TrMessage("{1} is empty"), {definitions[i].name}));
    }
    if (definitions[i].date) DateArgument(command, definitions[i].name, operands[i]);
  }
  // Only the first operand left out is looked at, which is enough while the optional ones stand
  // last in definitions.
  if (given < definitions.size() && !definitions[given].optional) {
    Fail(command,
         Filled(TrMessage("{1} is missing"), {definitions[given].name}) + SeeHelp(command));
  }
  if (given > definitions.size()) {
    Fail(command,
         Filled(TrMessage("one argument too many: {1}"), {Quoted(operands[definitions.size()])}));
  }
}

CalendarDate DateArgument(std::string_view command, std::string_view name, std::string_view text) {
  const ParsedDate parsed = ParseDateArgument(text);
  if (!parsed.date) Fail(command, std::string(name) + " " + Quoted(text) + " " + parsed.error);
  return *parsed.date;
}

long long WholeArgument(std::string_view command, std::string_view name, std::string_view text,
                        long long low, long long high) {
  // strtoll needs a closing zero byte, which a string_view does not promise.
  const std::string copy(text);
  char* end = nullptr;
  // strtoll sets errno when a number overflows but does not clear it, so an older value would
  // refuse a good number.
  errno = 0;
  const long long value = std::strtoll(copy.c_str(), &end, 10);
  // The test of *end refuses 12x, and the search refuses " 5", whose blank strtoll would skip.
  const bool number = !copy.empty() && end != nullptr && *end == '\0' && errno == 0 &&
                      copy.find_first_of(" \t\n") == std::string::npos;
  if (!number || value < low || value > high) {
    Fail(command, Filled(TrMessage("{1} {2} is not a whole number from {3} to {4}"),
                         {name, Quoted(copy), std::to_string(low), std::to_string(high)}));
  }
  return value;
}

std::optional<int> ClockTime(std::string_view text) {
  const auto digit = [&](std::size_t i) { return text[i] >= '0' && text[i] <= '9'; };
  // The size is tested first, as || then keeps digit from reading past a shorter text: 9:30 is
  // refused, and 09:30 gives 9 * 60 + 30 = 570.
  if (text.size() != 5 || text[2] != ':' || !digit(0) || !digit(1) || !digit(3) || !digit(4))
    return std::nullopt;
  const int hours = (text[0] - '0') * 10 + (text[1] - '0');
  const int minutes = (text[3] - '0') * 10 + (text[4] - '0');
  if (hours > 23 || minutes > 59) return std::nullopt;
  return hours * 60 + minutes;
}

}  // namespace vlnoskop::cli
