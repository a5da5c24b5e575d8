#include "cli/command_line.h"

#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <ctime>
#include <exception>

#include "calendar/calendar.h"
#include "cli/commands.h"
#include "cli/png_file.h"
#include "platform/edition_exit.h"
#include "platform/language_choice.h"

namespace vlnoskop::cli {

namespace {

using CommandRun = int (*)(const Arguments&, Context&);

CommandRun RunnerOf(std::string_view name) {
  if (name == "days") return DaysCommand;
  if (name == "agreement") return AgreementCommand;
  if (name == "child") return ChildCommand;
  if (name == "search") return SearchCommand;
  return ChartCommand;
}

CalendarDate ClockDate(SystemDate today) {
  return CalendarDate{static_cast<std::uint8_t>(today.day), static_cast<std::uint8_t>(today.month),
                      Wrap16(today.year)};
}

// "help", "help COMMAND", "help help": the text asked for.
std::string HelpTopic(const std::vector<std::string>& args) {
  if (args.size() > 2) {
    throw UsageError("vlnoskop help: " +
                     Filled(TrMessage("one argument too many: {1}"), {Quoted(args[2])}));
  }
  if (args.size() == 1) return OverviewHelp();
  const std::string& topic = args[1];
  if (topic == "help" || topic == "--help" || topic == "-h") return HelpCommandHelp();
  const CommandDefinition* command = FindCommandDefinition(topic);
  if (command == nullptr) {
    throw UsageError("vlnoskop help: " + Filled(TrMessage("{1} is no command"), {Quoted(topic)}));
  }
  return CommandHelp(*command);
}

// The language of a command's messages: that of its output, chosen as the
// command will choose it once its arguments are read, so that a wrong
// argument is already said in it. The words are read as the parser reads
// them (an option's value is no option); the locale's where the choice is
// wrong, which the command then reports.
Language MessageLanguage(const CommandDefinition& command, const std::vector<std::string>& words,
                         const EnvironmentLookup& environment) {
  std::optional<std::string> lang;
  std::optional<std::string> format;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (word == "--") break;
    if (word.size() < 2 || word.compare(0, 2, "--") != 0) continue;
    const std::size_t equals = word.find('=');
    const std::string name =
        word.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
    const OptionDefinition* option = FindOption(command, name);
    if (option == nullptr || option->rule == ValueRule::kFlag) continue;
    std::optional<std::string> value;
    if (equals != std::string::npos) {
      value = word.substr(equals + 1);
    } else if (i + 1 < words.size()) {
      value = words[++i];
    }
    if (name == "lang" && !lang) lang = value;
    if (name == "format" && !format) format = value;
  }
  bool for_person = command.formats.empty() || !format;
  for (const std::string_view person : {"text", "results", "ics"}) {
    if (format && SameWord(*format, person)) for_person = true;
  }
  return PersonLanguage(lang, environment, for_person);
}

}  // namespace

bool IsCommandName(std::string_view word) {
  return word == "help" || FindCommandDefinition(word) != nullptr;
}

bool StartsCommandLine(std::string_view first_argument) {
  return !first_argument.empty() && first_argument[0] != '-';
}

int RunCommand(const std::vector<std::string>& args, Output& out, std::string& errors,
               SystemDate clock_today, const CommandIo& io) {
  if (args.empty()) return 2;
  std::string said;  // the messages, one a line
  int status = 0;
  const EnvironmentLookup environment = io.environment ? io.environment : ProcessEnvironment();
  const CommandDefinition* command = FindCommandDefinition(args[0]);
  // The messages and the help are for a person: in the language of the
  // output, or of the locale (or VLNOSKOP_LANG) where there is none yet.
  const ScopedLanguage message_language(
      command != nullptr
          ? MessageLanguage(*command, std::vector<std::string>(args.begin() + 1, args.end()),
                            environment)
          : PersonLanguage(std::nullopt, environment));
  try {
    // help is the one command without a definition of its own.
    if (command == nullptr && args[0] != "help") {
      std::string names;
      for (const CommandDefinition& c : Commands()) names += std::string(c.name) + ", ";
      throw UsageError(
          "vlnoskop: " +
          Filled(TrMessage("{1} is no command (the commands: {2}help; see vlnoskop help)"),
                 {Quoted(args[0]), names}));
    }
    if (command == nullptr) {
      out.Write(HelpTopic(args));
    } else {
      const std::vector<std::string> words(args.begin() + 1, args.end());
      const Arguments parsed = ParseArguments(*command, words);
      // Output for a person follows the locale; the machine formats keep
      // their Slovak texts unless a language is asked for, so that a
      // script's output does not change with its user's locale.
      const bool for_person = command->formats.empty() || FormatOf(parsed) == Format::kText ||
                              FormatOf(parsed) == Format::kResults ||
                              FormatOf(parsed) == Format::kIcs;
      const LanguageChoice language = ChooseLanguage(parsed.Value("lang"), environment, for_person);
      if (!language.error.empty()) {
        throw UsageError("vlnoskop " + std::string(command->name) + ": " + language.error);
      }
      const ScopedLanguage scoped_language(language.language);
      if (parsed.help) {
        out.Write(CommandHelp(*command));
      } else {
        Context context{out,
                        ClockDate(clock_today),
                        false,
                        io.input,
                        io.answer_at_once,
                        io.write_file ? io.write_file : FileWriter(WriteWholeFile),
                        io.say ? io.say : [&said](const std::string& line) { said += line; }};
        if (const auto today = parsed.Value("today")) {
          context.today = DateArgument(command->name, "--today", *today);
          context.today_given = true;
        }
        status = RunnerOf(command->name)(parsed, context);
      }
    }
    out.Flush();
  } catch (...) {
    // What was answered before a failure (the input that could not be
    // read further) is kept.
    try {
      out.Flush();
    } catch (...) {
    }
    // Said as every edition says it (a runtime error, which only the
    // dialogue raises, would be said here too), and made one line whatever
    // it quotes: its control characters escaped, so that nothing in it acts
    // on a terminal.
    const ExitReport report = ExitReportOf(std::current_exception(), "vlnoskop " + args[0]);
    std::string message = report.message;
    if (!message.empty() && message.back() == '\n') message.pop_back();
    if (!message.empty()) said += Escaped(message) + "\n";
    status = report.status;
  }
  errors += said;
  return status;
}

int RunCommandLine(const std::vector<std::string>& args) {
  // A reader that goes away ends the command quietly (OutputClosed); past
  // the file size limit a write fails (EFBIG), which is reported.
  IgnoreBrokenPipe();
  std::signal(SIGXFSZ, SIG_IGN);
  // Today is the local date of the machine's time zone (TZ).
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const SystemDate today{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
  FdOutput out(STDOUT_FILENO);
  std::string errors;
  FdInput in(STDIN_FILENO);
  CommandIo io;
  io.input = &in;
  // Lines from a pipe, a terminal or a socket may come from a program that
  // waits for each answer before it writes the next line; a file's lines
  // are all there, and their answers go out in large blocks.
  struct stat input_stat {};
  io.answer_at_once = fstat(STDIN_FILENO, &input_stat) != 0 || !S_ISREG(input_stat.st_mode);
  io.say = [](const std::string& line) { std::fputs(line.c_str(), stderr); };
  const int status = RunCommand(args, out, errors, today, io);
  if (!errors.empty()) std::fputs(errors.c_str(), stderr);
  return status;
}

}  // namespace vlnoskop::cli
