// The program's command line: --quiet for the program itself, --help and
// --version for the user who asks; and the settings it reads from the
// environment.
#pragma once

#include <optional>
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
  // The beep of accepted keys is not sent (--quiet).
  bool quiet = false;
  // The language asked for with --lang CODE or --lang=CODE (the last one
  // given), not yet checked; also beside a usage error, which is said in it.
  std::optional<std::string> lang;
};

// The interactive program's own arguments: none, or only "--quiet" and
// "--lang CODE" (once or more), runs the program; "--help" or "--version" alone (a "--quiet" beside
// it aside) asks for that text; anything else is a usage error.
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

// Does VLNOSKOP_BELL silence the beep? "off" does (in any case, blanks
// around it ignored); unset, empty or "on" does not.
bool BellSettingSilences(const char* value);
// The warning for a VLNOSKOP_BELL value other than on or off (one line with
// its line end); empty otherwise. The beep then stays on.
std::string BellSettingWarning(const char* value);

}  // namespace vlnoskop
