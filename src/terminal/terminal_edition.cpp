#include "terminal/terminal_edition.h"

#include <unistd.h>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/edition_exit.h"
#include "platform/language_choice.h"
#include "shell/program.h"
#include "terminal/graphics_probe.h"
#include "terminal/terminal_arguments.h"
#include "terminal/terminal_console.h"
#include "terminal/terminal_errors.h"

namespace vlnoskop {

namespace {

// The program on the terminal, from the environment's settings to the
// restored terminal.
int RunOnTerminal(bool quiet) {
  // Letters travel as UTF-8 both ways; without a UTF-8 locale curses would
  // neither show nor read them.
  std::setlocale(LC_ALL, "");
  if (!LocaleIsUtf8()) std::setlocale(LC_CTYPE, "C.UTF-8");

  TerminalOptions options;
  const char* graphics = std::getenv("VLNOSKOP_GRAPHICS");
  // Said once, before the screen hides it.
  std::fputs(GraphicsSettingWarning(graphics).c_str(), stderr);
  options.graphics = GraphicsOverride(graphics);
  const char* bell = std::getenv("VLNOSKOP_BELL");
  std::fputs(BellSettingWarning(bell).c_str(), stderr);
  options.quiet = quiet || BellSettingSilences(bell);
  const char* tmux = std::getenv("TMUX");
  options.inside_tmux = tmux != nullptr && *tmux != '\0';
  options.ask_tmux = options.inside_tmux;

  try {
    TerminalConsole console(options);
    const int status = RunProgram(console);
    // Quitting cleared the program's screen: that is shown, and then the
    // terminal shows what it showed before.
    console.Restore(/*show_last_screen=*/true);
    return status;
  } catch (const TerminalGone&) {
    // The terminal is restored (as far as it still can be) by now. Ended as
    // a hangup would end it.
    std::signal(SIGHUP, SIG_DFL);
    std::raise(SIGHUP);
    return 129;
  } catch (const TerminalStartError& e) {
    throw UsageError(std::string("vlnoskop: ") + e.what());
  }
}

// The help or the version on standard output, written as the command line
// writes its output: a reader that has gone ends it quietly.
int WriteText(const std::string& text) {
  IgnoreBrokenPipe();
  WriteOutput(STDOUT_FILENO, text);
  return 0;
}

}  // namespace

int RunTerminalEdition(const std::vector<std::string>& arguments) {
  // The help and the messages speak the language the screens would; so the
  // arguments are read again in it once it is known.
  const ScopedLanguage person(
      PersonLanguage(ParseCommandLine(arguments).lang, ProcessEnvironment()));
  const CommandLine command = ParseCommandLine(arguments);
  switch (command.action) {
    case CommandAction::kHelp:
      return WriteText(HelpText());
    case CommandAction::kVersion:
      return WriteText(VersionText());
    case CommandAction::kUsageError:
      throw UsageError("vlnoskop: " + command.error + "\n" + UsageLine());
    case CommandAction::kRun:
      break;
  }
  const LanguageChoice language = ChooseLanguage(command.lang, ProcessEnvironment(), true);
  if (!language.error.empty()) throw UsageError("vlnoskop: " + language.error + "\n");
  SetLanguage(language.language);
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
    throw UsageError("vlnoskop: " +
                     std::string(TrMessage("standard input and output must be a terminal")));
  }
  // Past the file-size limit a write fails (EFBIG: run-time error 101).
  std::signal(SIGXFSZ, SIG_IGN);
  return RunOnTerminal(command.quiet);
}

}  // namespace vlnoskop
