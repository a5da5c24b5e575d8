// One binary, two editions: a subcommand runs the command line, anything else
// the program on the terminal. Whatever error ends either is said, and
// becomes the exit status, here in one place.
#include <exception>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "platform/edition_exit.h"
#include "terminal/terminal_edition.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  // A subcommand runs the command-line edition, which needs no terminal.
  const bool command_line = !args.empty() && vlnoskop::cli::StartsCommandLine(args[0]);
  try {
    return command_line ? vlnoskop::cli::RunCommandLine(args) : vlnoskop::RunTerminalEdition(args);
  } catch (...) {
    return vlnoskop::Say(vlnoskop::ExitReportOf(std::current_exception(),
                                                command_line ? "vlnoskop " + args[0] : "vlnoskop"));
  }
}
