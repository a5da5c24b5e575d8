// The terminal edition's entry: the program on a real terminal, with its
// own arguments (--help, --version) and settings from the environment.
#pragma once

#include <string>
#include <vector>

namespace vlnoskop {

// Runs the edition with the arguments after the program's name and returns
// its exit status (1 after quitting with C). The terminal is restored on
// every way out. An error that ends the edition passes out of it, the
// terminal restored, for the caller to say (ExitReportOf): a runtime error, a
// wrong argument or a terminal that cannot be used (UsageError), a help text
// that cannot be written (OutputClosed, OutputFailed). A terminal that goes
// away ends the process as its hangup would.
int RunTerminalEdition(const std::vector<std::string>& arguments);

}  // namespace vlnoskop
