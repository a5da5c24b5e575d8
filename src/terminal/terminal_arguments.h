// The program's command line: none for the program itself, --help and
// --version for the user who asks; and the one setting it reads from the
// environment.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vlnoskop {

enum class CommandAction { kRun, kHelp, kVersion, kUsageError };

struct CommandLine {
  CommandAction action = CommandAction::kRun;
  // For a usage error, what was wrong, e.g. "unknown option '--bogus'"
  // (one line, without the program's name or a line end).
  std::string error;
};

// The interactive program's own arguments: none runs the program; exactly
// "--help" or "--version" asks for that text; anything else is a usage
// error.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// Printed on stdout for --help (several lines, ending in a line end).
std::string HelpText();
// Printed on stdout for --version (one line).
std::string VersionText();
// Printed on stderr for a wrong argument (one line), after the error.
std::string UsageLine();

// The warning for a VLNOSKOP_GRAPHICS value that names no presenter (one
// line with its line end), printed before the screen starts; empty when the
// value is unset, empty or known. The terminal is then asked, as without it.
std::string GraphicsSettingWarning(const char* value);

}  // namespace vlnoskop
