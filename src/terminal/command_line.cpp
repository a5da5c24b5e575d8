/*
 * Sorts the arguments into one action and supplies the texts for help, version and wrong usage,
 * all as plain strings that the caller prints.
 */
#include "terminal/command_line.h"

#ifndef VLNOSKOP_VERSION
// A build that defines this must give a string literal, since VersionText appends it to a string.
#define VLNOSKOP_VERSION "unknown"
#endif

namespace vlnoskop {

CommandAction ParseCommandLine(const std::vector<std::string>& args) {
  // The program's own name must not be in args, or a plain start would count as a usage error.
  if (args.empty()) return CommandAction::kRun;
  // The size check makes "--help" followed by anything else a usage error.
  if (args.size() == 1 && args[0] == "--help") return CommandAction::kHelp;
  if (args.size() == 1 && args[0] == "--version") return CommandAction::kVersion;
  return CommandAction::kUsageError;
}

std::string HelpText() {
  return "Usage: vlnoskop [--help | --version]\n"
         "       vlnoskop days|agreement|child|search|chart ...   (see vlnoskop help)\n"
         "\n"
         "VLNOSKOP computes biorhythms (VLNOSKOP) and the agreement of partners\n"
         "(ZISŤOVANIE PARTNEROV) on a Slovak full-screen text page. Run it without\n"
         "arguments in a terminal of at least 80 x 25 cells with a UTF-8 locale.\n"
         "\n"
         "Environment:\n"
         "  VLNOSKOP_GRAPHICS=sixel|kitty|cells  how the chart is shown (by default\n"
         "                                       the terminal is asked what it can do)\n"
         "\n"
         "Exit status: 1 after quitting with C; N after \"Runtime error N at P.\";\n"
         "2 for a wrong argument or without a terminal; 128 + the signal's number\n"
         "when ended by a signal (130 for Ctrl+C).\n";
}

std::string VersionText() {
  // The leading std::string is needed: two bare literals cannot be joined with +.
  return std::string("vlnoskop ") + VLNOSKOP_VERSION + "\n";
}

std::string UsageLine() {
  return "usage: vlnoskop [--help | --version]\n";
}

}  // namespace vlnoskop
