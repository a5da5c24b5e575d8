#include "cli/arguments.h"

#include <cerrno>
#include <cstdlib>

#include "cli/cli_date.h"

namespace vlnoskop::cli {

namespace {

[[noreturn]] void Fail(std::string_view command, const std::string& why) {
  throw UsageError("vlnoskop " + std::string(command) + ": " + why);
}

}  // namespace

std::optional<std::string> Arguments::Value(std::string_view option) const {
  const auto it = options.find(option);
  if (it == options.end()) return std::nullopt;
  return it->second;
}

Arguments ParseArguments(std::string_view command, const std::vector<std::string>& words,
                         std::span<const OptionRule> options) {
  Arguments args;
  args.command = command;
  bool options_ended = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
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
    const std::string name =
        word.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
    if (name == "help") {
      args.help = true;
      continue;
    }
    const OptionRule* rule = nullptr;
    for (const OptionRule& s : options) {
      if (s.name == name) rule = &s;
    }
    if (rule == nullptr) {
      Fail(command,
           "unknown option --" + name + " (see vlnoskop " + std::string(command) + " --help)");
    }
    std::string value;
    if (equals != std::string::npos) {
      if (!rule->takes_value) Fail(command, "--" + name + " takes no value");
      value = word.substr(equals + 1);
    } else if (rule->takes_value) {
      if (i + 1 >= words.size()) Fail(command, "--" + name + " needs a value");
      value = words[++i];
    }
    args.options[name] = value;
  }
  return args;
}

CalendarDate DateArgument(std::string_view command, std::string_view name, std::string_view text) {
  const ParsedDate parsed = ParseDateArgument(text);
  if (!parsed.date)
    Fail(command, std::string(name) + " '" + std::string(text) + "' " + parsed.error);
  return *parsed.date;
}

long long WholeArgument(std::string_view command, std::string_view name, std::string_view text,
                        long long low, long long high) {
  const std::string copy(text);
  char* end = nullptr;
  errno = 0;
  const long long value = std::strtoll(copy.c_str(), &end, 10);
  const bool number = !copy.empty() && end != nullptr && *end == '\0' && errno == 0 &&
                      copy.find_first_of(" \t\n") == std::string::npos;
  if (!number || value < low || value > high) {
    Fail(command, std::string(name) + " '" + copy + "' is not a whole number from " +
                      std::to_string(low) + " to " + std::to_string(high));
  }
  return value;
}

}  // namespace vlnoskop::cli
