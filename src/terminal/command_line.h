// The program's command line: none for the program itself, --help and
// --version for the user who asks.
#pragma once

#include <string>
#include <vector>

namespace vlnoskop {

enum class CommandAction { kRun, kHelp, kVersion, kUsageError };

// No argument runs the program; exactly "--help" or "--version" asks for
// that text; anything else is a usage error.
CommandAction ParseCommandLine(const std::vector<std::string>& args);

// Printed on stdout for --help (several lines, ending in a line end).
std::string HelpText();
// Printed on stdout for --version (one line).
std::string VersionText();
// Printed on stderr for a wrong argument (one line).
std::string UsageLine();

}  // namespace vlnoskop
