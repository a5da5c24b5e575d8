// The program on a real terminal: the command line, the terminal console,
// the program itself, and the ways it ends (its exit status, a runtime
// error's report and status, the terminal going away).
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/runtime_error.h"
#include "shell/program.h"
#include "terminal/command_line.h"
#include "terminal/graphics_probe.h"
#include "terminal/terminal_console.h"

namespace {

int Run() {
  // Letters travel as UTF-8 both ways; without a UTF-8 locale curses would
  // neither show nor read them.
  std::setlocale(LC_ALL, "");
  if (!vlnoskop::LocaleIsUtf8()) std::setlocale(LC_CTYPE, "C.UTF-8");

  vlnoskop::TerminalOptions options;
  const char* graphics = std::getenv("VLNOSKOP_GRAPHICS");
  // Said once, before the screen hides it.
  std::fputs(vlnoskop::GraphicsSettingWarning(graphics).c_str(), stderr);
  options.graphics = vlnoskop::GraphicsOverride(graphics);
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

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  const vlnoskop::CommandLine command = vlnoskop::ParseCommandLine(args);
  switch (command.action) {
    case vlnoskop::CommandAction::kHelp:
      std::fputs(vlnoskop::HelpText().c_str(), stdout);
      return 0;
    case vlnoskop::CommandAction::kVersion:
      std::fputs(vlnoskop::VersionText().c_str(), stdout);
      return 0;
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
    return Run();
  } catch (const vlnoskop::TerminalStartError& e) {
    std::fprintf(stderr, "vlnoskop: %s\n", e.what());
    return 2;
  }
}
