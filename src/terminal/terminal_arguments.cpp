/*
 * Turns the argument list into a CommandLine and builds the texts that go with it: help, version,
 * usage line and the warnings about environment settings. Nothing is printed or exited from here;
 * the functions return values, and the caller writes them and picks the exit status. Parsing
 * depends on nothing but its arguments and the current language of the messages, so
 * RunTerminalEdition can parse once to learn the language and again to get the error worded in it.
 * The bell functions share one normalised form of the value, which keeps the warning and the
 * decision in step.
 */
#include "terminal/terminal_arguments.h"

#include <algorithm>

#include "platform/language_choice.h"
#include "platform/quoted_text.h"
#include "terminal/graphics_probe.h"

#ifndef VLNOSKOP_VERSION
// A build that defines this must give a quoted string, because VersionText appends it to a
// std::string.
#define VLNOSKOP_VERSION "unknown"
#endif

namespace vlnoskop {

namespace {

// The value without blanks around it (as the graphics setting is read), in
// lower case by ASCII rules.
std::string BellSettingName(const char* value) {
  std::string name(GraphicsSettingName(value));
  for (char& c : name) {
    // Done by hand rather than with tolower, which follows the locale that RunOnTerminal has set
    // by then; bytes outside A to Z stay as they are.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return name;
}

}  // namespace

// Works in two passes: the first takes out --quiet and --lang wherever they stand, the second
// judges what is left. So "--quiet --help" and "--help --quiet" give the same result.
CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine command;
  std::vector<std::string> rest;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--quiet") {
      command.quiet = true;
    } else if (arg == "--lang") {
      if (i + 1 == args.size()) {
        return {CommandAction::kUsageError,
                Filled(TrMessage("--lang needs a language ({1})"), {LanguageCodeList()}),
                command.quiet, command.lang};
      }
      // The increment steps over the value so that it is not read as an argument itself. Whatever
      // follows is taken: "--lang --help" asks for the language "--help".
      command.lang = args[++i];
    } else if (arg.starts_with("--lang=")) {
      // 7 is the length of "--lang=". With nothing after it, lang is set but empty, which differs
      // from not being given.
      command.lang = arg.substr(7);
    } else {
      rest.push_back(arg);
    }
  }
  // The first wrong argument is the one reported.
  for (std::size_t i = 0; i < rest.size(); ++i) {
    const std::string& arg = rest[i];
    const bool known = arg == "--help" || arg == "-h" || arg == "--version";
    // A lone "-" is not treated as an option; it falls through to the unexpected arguments.
    if (!known && arg.size() > 1 && arg[0] == '-')
      return {CommandAction::kUsageError, Filled(TrMessage("unknown option {1}"), {Quoted(arg)}),
              command.quiet, command.lang};
    // Even a known option is wrong after the first place: "--help --version" reports --version.
    // Past this loop, rest therefore holds at most one argument, and a known one.
    if (!known || i > 0) {
      std::string error = Filled(TrMessage("unexpected argument {1}"), {Quoted(arg)});
      // "vlnoskop --lang en days ...": a word after --lang alone can only
      // have been meant as a command, which must come first.
      if (i == 0 && command.lang && !arg.empty() && arg[0] != '-')
        error += TrMessage(": a command comes first, then its options (such as --lang)");
      return {CommandAction::kUsageError, error, command.quiet, command.lang};
    }
  }
  if (!rest.empty())
    command.action = rest[0] == "--version" ? CommandAction::kVersion : CommandAction::kHelp;
  return command;
}

namespace {

// "sk|cs|en": the catalogue's languages.
std::string LanguageChoices() {
  std::string choices;
  for (Language l = 0; l < LanguageCount(); ++l) {
    if (l > 0) choices += '|';
    choices += LanguageCode(l);
  }
  return choices;
}

// An option or a variable and its help, the help from column 40; a help of
// several lines goes on under its first.
std::string HelpLine(const std::string& name, std::string_view help) {
  std::string line = "  " + name;
  // Pads to 39 characters, but adds at least one blank after a long name. "  --quiet" has 9
  // characters and gets 30 blanks; a name line of 39 or more gets one.
  line.resize(std::max<std::size_t>(line.size() + 1, 39), ' ');
  for (std::size_t start = 0;;) {
    const std::size_t end = help.find('\n', start);
    line +=
        help.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    line += '\n';
    // A line end that closes the help stops the loop too, so no line of mere padding follows.
    if (end == std::string_view::npos || end + 1 == help.size()) break;
    line.append(39, ' ');
    start = end + 1;
  }
  return line;
}

}  // namespace

std::string HelpText() {
  const std::string choices = LanguageChoices();
  return Filled(TrEnglish("Usage: vlnoskop [--quiet] [--lang {1}] [-h | --help | --version]\n"
                          "       vlnoskop days|agreement|child|search|chart ...   (see vlnoskop "
                          "help)\n"
                          "\n"
                          "VLNOSKOP computes biorhythms (VLNOSKOP) and the agreement of partners\n"
                          "(ZISŤOVANIE PARTNEROV) on a full-screen text page in Slovak, Czech or\n"
                          "English. Run it without arguments in a terminal of at least 80 x 25 "
                          "cells\n"
                          "with a UTF-8 locale.\n"
                          "\n"
                          "Options:\n"),
                {choices}) +
         HelpLine("--quiet", TrEnglish("no beep for accepted keys")) +
         HelpLine("--lang " + choices, TrEnglish("the language of the screens (by\n"
                                                 "default the locale's: LANGUAGE, LC_ALL,\n"
                                                 "LC_MESSAGES, LANG; else Slovak)")) +
         "\n" + std::string(TrEnglish("Environment:")) + "\n" +
         HelpLine("VLNOSKOP_GRAPHICS=sixel|kitty|cells",
                  TrEnglish("how the chart is shown (by default\n"
                            "the terminal is asked what it can do)")) +
         HelpLine("VLNOSKOP_BELL=off", TrEnglish("no beep for accepted keys, as --quiet")) +
         HelpLine("VLNOSKOP_LANG=" + choices, TrEnglish("the language, as --lang")) + "\n" +
         std::string(
             TrEnglish("Exit status: 1 after quitting with C; N after \"Runtime error N at P.\";\n"
                       "2 for a wrong argument or without a terminal; 128 + the signal's number\n"
                       "when ended by a signal (130 for Ctrl+C).\n"));
}

std::string VersionText() {
  return std::string("vlnoskop ") + VLNOSKOP_VERSION + "\n";
}

std::string UsageLine() {
  return Filled(TrMessage("usage: vlnoskop [--quiet] [--lang {1}] [-h | --help | --version]"),
                {LanguageChoices()}) +
         "\n";
}

// Uses the same GraphicsOverride that RunOnTerminal takes its choice from, so a value is warned
// about exactly when it is not blank and forces no presenter.
std::string GraphicsSettingWarning(const char* value) {
  // Blanks alone are no setting, as an empty value is none.
  if (GraphicsSettingName(value).empty() || GraphicsOverride(value)) return {};
  return "vlnoskop: " +
         Filled(TrMessage("unknown VLNOSKOP_GRAPHICS value {1} (not sixel, kitty or cells): the "
                          "terminal is asked what it can show"),
                {Quoted(value)}) +
         "\n";
}

bool BellSettingSilences(const char* value) {
  // The whole name must match: " OFF " silences, "offline" does not.
  return BellSettingName(value) == "off";
}

std::string BellSettingWarning(const char* value) {
  const std::string name = BellSettingName(value);
  if (name.empty() || name == "on" || name == "off") return {};
  // Quotes the value as the user wrote it, not the trimmed lower-case name.
  return "vlnoskop: " +
         Filled(TrMessage("unknown VLNOSKOP_BELL value {1} (not on or off): the beep stays on"),
                {Quoted(value)}) +
         "\n";
}

}  // namespace vlnoskop
