// What the subcommands share: where they write and read, and the commands
// themselves. Each command parses its arguments into a request value and
// hands it to the one writer of the chosen format.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/calendar_date.h"
#include "cli/arguments.h"
#include "cli/batch_input.h"
#include "cli/output.h"

namespace vlnoskop::cli {

// Writes a named file whole (chart --png), or throws OutputFailed.
using FileWriter = std::function<void(const std::string& path, std::string_view bytes)>;

struct Context {
  Output& out;
  CalendarDate today;  // the clock's, or --today's
  bool today_given = false;
  Input* input = nullptr;  // --batch reads its lines here
  // --batch writes each answer out as soon as it is made (for a reader
  // that answers back), rather than in blocks.
  bool answer_at_once = false;
  FileWriter write_file;
  // --batch says its wrong lines here as they come, each with its line end.
  std::function<void(const std::string&)> say;
};

int DaysCommand(const Arguments& args, Context& context);
int AgreementCommand(const Arguments& args, Context& context);
int ChildCommand(const Arguments& args, Context& context);
int SearchCommand(const Arguments& args, Context& context);
int ChartCommand(const Arguments& args, Context& context);

// The operands of one question: the positionals, or with --batch each line
// of the input split by BatchWords. With --batch, begin runs once the
// arguments are known to be right, before the first line is read (a
// question on the command line has no begin: a wrong operand leaves the
// output empty); answer runs once per question; a
// UsageError of a batch line (or a line longer than kLongestBatchLine) is
// said with its line number and the next line is taken. Returns the status:
// 2 when any line was wrong, else 0. A failed read is InputFailed.
int ForEachQuestion(const Arguments& args, Context& context,
                    const std::function<void(const std::vector<std::string>&)>& answer,
                    const std::function<void()>& begin = {});

// --batch's operands of one line: the words between blanks; in a line that
// holds a tab, the fields between tabs, without the blanks around them, so
// that a date with blanks in it (" 1. 3.1995") can be given, and an empty
// field is an empty operand (a line of empty fields has none). A carriage
// return counts as a blank.
std::vector<std::string> BatchWords(std::string_view line);

}  // namespace vlnoskop::cli
