// The program on a real terminal, or a subcommand of the command-line
// edition: the command line, the terminal console,
// the program itself, and the ways it ends (its exit status, a runtime
// error's report and status, the terminal going away).
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "platform/runtime_error.h"
#include "shell/program.h"
#include "terminal/command_line.h"
#include "terminal/graphics_probe.h"
#include "terminal/terminal_console.h"

namespace {

int Run(bool quiet) {
  // Letters travel as UTF-8 both ways; without a UTF-8 locale curses would
  // neither show nor read them.
  std::setlocale(LC_ALL, "");
  if (!vlnoskop::LocaleIsUtf8()) std::setlocale(LC_CTYPE, "C.UTF-8");

  vlnoskop::TerminalOptions options;
  const char* graphics = std::getenv("VLNOSKOP_GRAPHICS");
  // Said once, before the screen hides it.
  std::fputs(vlnoskop::GraphicsSettingWarning(graphics).c_str(), stderr);
  options.graphics = vlnoskop::GraphicsOverride(graphics);
  const char* bell = std::getenv("VLNOSKOP_BELL");
  std::fputs(vlnoskop::BellSettingWarning(bell).c_str(), stderr);
  options.quiet = quiet || vlnoskop::BellSettingSilences(bell);
  const char* tmux = std::getenv("TMUX");
  options.inside_tmux = tmux != nullptr && *tmux != '\0';

  std::string report;
  int status = 0;
  bool gone = false;
  {
    vlnoskop::TerminalConsole console(options);
    try {
      status = vlnoskop::RunProgram(console);
      // Quitting cleared the program's screen: that is shown, and then the
      // terminal shows what it showed before.
      console.Restore(/*show_last_screen=*/true);
    } catch (const vlnoskop::RuntimeError& e) {
      report = e.Report();
      status = e.Code();
    } catch (const vlnoskop::TerminalGone&) {
      gone = true;
    } catch (const std::exception& e) {
      // No way out may leave the terminal unusable: restore, then say why.
      report = std::string("vlnoskop: internal error: ") + e.what();
      status = 70;
    }
  }  // the terminal is restored here on every way out
  if (gone) {
    // Ended as a hangup would end it.
    std::signal(SIGHUP, SIG_DFL);
    std::raise(SIGHUP);
    return 129;
  }
  if (!report.empty()) std::fprintf(status == 70 ? stderr : stdout, "%s\n", report.c_str());
  return status;
}

// The help or the version on standard output, with the subcommands' ending:
// a reader that has gone (EPIPE) ends it quietly with 0, any other failed
// write (a full disk, EIO) is said and gives 1.
int WriteText(const std::string& text) {
  std::signal(SIGPIPE, SIG_IGN);
  errno = 0;
  std::fputs(text.c_str(), stdout);
  if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) return 0;
  if (errno == EPIPE) return 0;
  std::fprintf(stderr, "vlnoskop: cannot write the output: %s\n", std::strerror(errno));
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  // A subcommand runs the command-line edition, which needs no terminal.
  if (!args.empty() && vlnoskop::cli::IsCommandName(args[0])) {
    return vlnoskop::cli::RunCommandLine(args);
  }
  const vlnoskop::CommandLine command = vlnoskop::ParseCommandLine(args);
  switch (command.action) {
    case vlnoskop::CommandAction::kHelp:
      return WriteText(vlnoskop::HelpText());
    case vlnoskop::CommandAction::kVersion:
      return WriteText(vlnoskop::VersionText());
    case vlnoskop::CommandAction::kUsageError:
      std::fprintf(stderr, "vlnoskop: %s\n", command.error.c_str());
      std::fputs(vlnoskop::UsageLine().c_str(), stderr);
      return 2;
    case vlnoskop::CommandAction::kRun:
      break;
  }
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
    std::fputs("vlnoskop: standard input and output must be a terminal\n", stderr);
    return 2;
  }
  // Past the file-size limit a write fails (EFBIG: run-time error 101).
  std::signal(SIGXFSZ, SIG_IGN);
  try {
    return Run(command.quiet);
  } catch (const vlnoskop::TerminalStartError& e) {
    std::fprintf(stderr, "vlnoskop: %s\n", e.what());
    return 2;
  }
}
