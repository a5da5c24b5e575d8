#include "cli/command_line.h"

#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <exception>

#include "calendar/calendar.h"
#include "cli/commands.h"
#include "platform/edition_exit.h"

namespace vlnoskop::cli {

namespace {

struct Command {
  std::string_view name;
  int (*run)(const Arguments&, Context&);
  std::span<const OptionRule> (*options)();
  std::string_view (*help)();
};

constexpr Command kCommands[] = {
    {"days", DaysCommand, DaysOptions, DaysHelp},
    {"agreement", AgreementCommand, AgreementOptions, AgreementHelp},
    {"child", ChildCommand, ChildOptions, ChildHelp},
    {"search", SearchCommand, SearchOptions, SearchHelp},
    {"chart", ChartCommand, ChartOptions, ChartHelp},
};

constexpr std::string_view kOverview =
    "Usage: vlnoskop COMMAND [ARGUMENTS] [OPTIONS]\n"
    "\n"
    "The computations of VLNOSKOP without its screens, for scripts:\n"
    "  days BIRTH [FROM [TO]]     the found days of a range, with their categories\n"
    "  agreement WOMAN MAN        a couple's agreement table and zodiac signs\n"
    "  child WOMAN MAN YEAR       the child sex table for a year of conception\n"
    "  search --seek woman|man --known DATE --kind A|B|C|D --min PERCENT FROM TO\n"
    "                             every birth date of a range that agrees enough\n"
    "  chart BIRTH FROM --png FILE\n"
    "                             the chart of the 33 days from FROM as a PNG\n"
    "\n"
    "Options of every command (chart takes no --format: it writes a PNG):\n"
    "  --format text|results|csv|json   text (UTF-8, the default), the bytes of the\n"
    "                                   program's results file, CSV or JSON;\n"
    "                                   days also writes ics (iCalendar)\n"
    "  --today DATE                     the date taken as today\n"
    "  --help                           the command's own help\n"
    "\n"
    "Dates: D.M.YEAR with points, blanks allowed (1.3.1995, \" 1. 3.1995\", 1.3.-42),\n"
    "or ISO YYYY-MM-DD (1995-03-01, -0042-03-01, +12345-01-01), no other separator;\n"
    "years -32768 to 32767; every year divisible by 4 is a leap year.\n"
    "Without a command, vlnoskop starts the interactive program (see vlnoskop --help).\n"
    "Exit status: 0 done, 1 the output could not be written, 2 a wrong argument.\n";

const Command* FindCommand(std::string_view name) {
  for (const Command& c : kCommands) {
    if (c.name == name) return &c;
  }
  return nullptr;
}

CalendarDate ClockDate(SystemDate today) {
  return CalendarDate{static_cast<std::uint8_t>(today.day), static_cast<std::uint8_t>(today.month),
                      Wrap16(today.year)};
}

}  // namespace

bool IsCommandName(std::string_view word) {
  return word == "help" || FindCommand(word) != nullptr;
}

Format FormatOption(const Arguments& args, std::span<const Format> allowed) {
  const auto value = args.Value("format");
  if (!value) return allowed.front();
  struct Named {
    std::string_view name;
    Format format;
  };
  constexpr Named kNames[] = {{"text", Format::kText},
                              {"results", Format::kResults},
                              {"csv", Format::kCsv},
                              {"json", Format::kJson},
                              {"ics", Format::kIcs}};
  std::string names;
  for (Format f : allowed) {
    for (const Named& n : kNames) {
      if (n.format != f) continue;
      if (n.name == *value) return f;
      names += (names.empty() ? "" : "|") + std::string(n.name);
    }
  }
  throw UsageError("vlnoskop " + args.command + ": --format '" + *value + "' is not one of " +
                   names);
}

void ExpectPositionals(const Arguments& args, std::span<const std::string_view> names,
                       std::size_t required) {
  const std::size_t given = args.positionals.size();
  if (given < required) {
    throw UsageError("vlnoskop " + args.command + ": " + std::string(names[given]) +
                     " is missing (see vlnoskop " + args.command + " --help)");
  }
  if (given > names.size()) {
    throw UsageError("vlnoskop " + args.command + ": one argument too many: '" +
                     args.positionals[names.size()] + "'");
  }
}

int RunCommand(const std::vector<std::string>& args, Output& out, std::string& errors,
               SystemDate clock_today) {
  if (args.empty()) return 2;
  const Command* command = FindCommand(args[0]);
  try {
    if (command == nullptr) {  // "help" and "help COMMAND"
      const Command* topic = args.size() > 1 ? FindCommand(args[1]) : nullptr;
      if (args.size() > 1 && topic == nullptr) {
        throw UsageError("vlnoskop help: '" + args[1] + "' is no command");
      }
      out.Write(topic != nullptr ? topic->help() : kOverview);
      out.Flush();
      return 0;
    }
    const std::vector<std::string> words(args.begin() + 1, args.end());
    const Arguments parsed = ParseArguments(command->name, words, command->options());
    if (parsed.help) {
      out.Write(command->help());
      out.Flush();
      return 0;
    }
    Context context{out, ClockDate(clock_today)};
    if (const auto today = parsed.Value("today")) {
      context.today = DateArgument(command->name, "--today", *today);
    }
    const int status = command->run(parsed, context);
    out.Flush();
    return status;
  } catch (...) {
    // Said as every edition says it; a runtime error, which only the
    // dialogue raises, would be said here too.
    const ExitReport report = ExitReportOf(std::current_exception(), "vlnoskop " + args[0]);
    errors += report.message;
    return report.status;
  }
}

int RunCommandLine(const std::vector<std::string>& args) {
  // A reader that goes away ends the command quietly (OutputClosed).
  IgnoreBrokenPipe();
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const SystemDate today{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
  FdOutput out(STDOUT_FILENO);
  std::string errors;
  const int status = RunCommand(args, out, errors, today);
  if (!errors.empty()) std::fputs(errors.c_str(), stderr);
  return status;
}

}  // namespace vlnoskop::cli
