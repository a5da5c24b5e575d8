// The command-line edition: subcommands of the same binary that run the
// program's computations without the console and write their results on
// standard output, as text, as the results file's bytes, as CSV, JSON (or
// JSON Lines) or an iCalendar file.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/commands.h"
#include "cli/output.h"
#include "platform/console.h"
#include "platform/language_choice.h"

namespace vlnoskop::cli {

// days, agreement, child, search, chart, help.
bool IsCommandName(std::string_view word);

// Whether the arguments are for the command line rather than the
// interactive program: a first argument that is no option is meant as a
// command (one that names none, a typing error as "serach", is said to be
// none by RunCommand).
bool StartsCommandLine(std::string_view first_argument);

// What a command reads and writes besides its output: the questions of
// --batch, and the files it writes by name (by default on the disk, whole
// or not at all).
struct CommandIo {
  Input* input = nullptr;
  // Each answer of --batch written out as soon as it is made.
  bool answer_at_once = false;
  FileWriter write_file;
  // Where the wrong lines of --batch are said as they come (by default
  // they join the errors).
  std::function<void(const std::string&)> say;
  // The environment the language is chosen from (VLNOSKOP_LANG and the
  // locale's variables); by default the process's.
  EnvironmentLookup environment;
};

// Runs the command that args[0] names. Results go to out; a wrong argument
// is one line in errors and status 2, with nothing on out (with --batch,
// one line for each wrong line of the input, the others answered). Every
// line of errors is free of control characters. clock_today is today unless
// --today says otherwise. A closed output ends the command quietly with
// status 0; another failure to write is reported, status 1.
int RunCommand(const std::vector<std::string>& args, Output& out, std::string& errors,
               SystemDate clock_today, const CommandIo& io = {});

// RunCommand on standard input, output and error, with the system clock's
// local date; a closed pipe does not kill the process (SIGPIPE is ignored)
// but ends it.
int RunCommandLine(const std::vector<std::string>& args);

}  // namespace vlnoskop::cli
