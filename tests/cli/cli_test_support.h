// Helpers of the command line's tests: a command run in the process (its
// status, its output and its errors), and the interactive sections run on
// the scripted console with the answers that ask the same question, so that
// a command's output is compared with the program's own results.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "biorhythm/biorhythm_section.h"
#include "biorhythm/section_test_support.h"
#include "cli/batch_input.h"
#include "cli/command_line.h"
#include "cli/output.h"
#include "core/day_classification.h"
#include "partner/partner_section.h"
#include "platform/kamenicky.h"
#include "platform/scripted_console.h"
#include "support/test_files.h"

namespace vlnoskop::cli_test {

struct CliRun {
  int status = -1;
  std::string out;
  std::string err;
};

// The clock's today for every run unless --today says otherwise.
inline constexpr SystemDate kClockToday{2026, 12, 20};

// Run in the plain C locale, whatever the tests' own environment says, so
// that the texts are Slovak.
inline CliRun RunCli(const std::vector<std::string>& args, SystemDate clock = kClockToday) {
  cli::StringOutput out;
  CliRun run;
  cli::CommandIo io;
  io.environment = [](const char* name) -> const char* {
    return std::string_view(name) == "LANG" ? "C.UTF-8" : nullptr;
  };
  run.status = cli::RunCommand(args, out, run.err, clock, io);
  run.out = out.Text();
  return run;
}

// What a shell command prints on standard output, and its exit status (-1
// when it did not exit: a signal, or no shell at all).
inline std::pair<int, std::string> RunShell(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return {-1, ""};
  std::string out;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

inline std::filesystem::path TestData(const std::string& name) {
  return std::filesystem::path(VLNOSKOP_TEST_DATA) / name;
}

// UTF-8 lines ended by "\n" (the golden partner files) as the Kamenický
// bytes with CR LF of a results file; lines first..last (0-based) only.
inline std::string ResultsBytes(const std::string& utf8_text, int first = 0, int last = 1 << 30) {
  std::istringstream in(utf8_text);
  std::string line, out;
  for (int n = 0; std::getline(in, line); ++n) {
    if (n >= first && n <= last) out += Utf8ToKam(line) + "\r\n";
  }
  return out;
}

// Lines of a text, without their line ends ("\n" or "\r\n").
inline std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The interactive sections on the scripted console, their results files
// kept in its memory.
class InteractiveTest : public ::testing::Test {
 protected:
  static std::string FilePath() { return "vysledky.txt"; }

  // The biorhythm section with these answers: birth, start and end date
  // typed, the categories answered (all at once, or one answer per
  // category in the order of the selection screens), a results file, and
  // "n" at every chart question. Returns the results file's bytes.
  std::string BiorhythmFile(const std::string& birth, const std::string& from,
                            const std::string& to, const CategorySelection* selection,
                            int chart_questions) {
    std::string keys = "n" + birth + "\r" + from + "\r" + to + "\r";
    if (selection == nullptr) {
      keys += "aa";
    } else {
      keys += "n";
      for (int number :
           {1, 2, 3, 8, 9, 10, 15, 16, 17, 4, 5, 6, 11, 12, 13, 18, 19, 20, 7, 14, 21}) {
        keys += (*selection)[static_cast<std::size_t>(number - 1)] ? "a" : "n";
      }
      keys += "a";
    }
    keys += FilePath() + "\r" + std::string(static_cast<std::size_t>(chart_questions) + 1, 'n');
    ScriptedConsole console(keys);
    BiorhythmSection(console);
    return testing::BytesOf(console.Disk(), FilePath());
  }

  // The partner section with a results file, these keys after the file's
  // name, and "n" to leave; returns the results file's bytes.
  std::string PartnerFile(const std::string& keys, SystemDate today = kClockToday) {
    ScriptedConsole console;
    console.SetToday(today);
    console.AddUtf8Keys("na" + FilePath() + "\r" + keys);
    PartnerSection(console);
    return testing::BytesOf(console.Disk(), FilePath());
  }
};

}  // namespace vlnoskop::cli_test
