/*
 * Holds the command line's definitions as constant tables and writes the help texts from them.
 * Commands, options, operands and formats are rows; a bit per command, combined in each option's
 * mask, ties options to commands. The lookups return pointers into the tables, and CommandHelp and
 * OverviewHelp walk the same rows in order, passing the texts through TrEnglish as they write. A
 * changed row therefore changes the help and whatever else reads the tables through Options(),
 * ProgramOptions() and Commands(), while the prose paragraphs and descriptions repeat some facts
 * by hand and must be kept in step.
 */
#include "cli/options.h"

#include <string>

#include "cli/batch_input.h"
#include "cli/sex_names.h"
#include "platform/texts.h"
#include "platform/texts_languages.h"

namespace vlnoskop::cli {

namespace {

// The choices of --kind. Its value form "A|B|C|D" and its help spell the same letters out
// separately, so a change here needs both changed.
constexpr std::string_view kKinds[] = {"A", "B", "C", "D"};
// The catalogue's languages: a new PO file adds its code here.
constexpr auto& kLanguages = texts_data::kLanguageCodeList;

// The mask of the options each command takes: --lang, --today and --help. A new command must add
// its bit here, or it would have none of the three.
constexpr std::uint8_t kEvery = kDays | kAgreement | kChild | kSearch | kChart;

// In the order the help lists them.
constexpr OptionDefinition kOptions[] = {
    {"seek", "woman|man", EnglishKey("who is sought: a woman or a man"), ValueRule::kChoice,
     kSearch, kSexNames, true},
    {"known",
     "DATE",
     EnglishKey("the birth date of the known partner"),
     ValueRule::kDate,
     kSearch,
     {},
     true},
    {"kind", "A|B|C|D",
     EnglishKey("the agreement tested: A the emotional, B the\n"
                "intellectual, C the physical, D the full-agreement factor"),
     ValueRule::kChoice, kSearch, kKinds, true},
    {"min",
     "PERCENT",
     EnglishKey("the least agreement, a whole number from 0 to 100"),
     ValueRule::kPercent,
     kSearch,
     {},
     true},
    {"png",
     "FILE",
     EnglishKey("the PNG file to write, or - for standard output"),
     ValueRule::kFile,
     kChart,
     {},
     true},
    {"only",
     "LIST",
     EnglishKey("only these categories: a comma-separated list of\n"
                "numbers 1 to 21 and names (critical, critical-p, ...)"),
     ValueRule::kCategories,
     kDays,
     {}},
    {"format",
     "FORMAT",
     EnglishKey("how the results are written:"),
     ValueRule::kChoice,
     kDays | kAgreement | kChild | kSearch,
     {}},
    {"name",
     "NAME",
     EnglishKey("ics: whose days, in each event's title (at most 100 bytes)"),
     ValueRule::kName,
     kDays,
     {}},
    {"remind",
     "HH:MM",
     EnglishKey("ics: a reminder at that local time of each day"),
     ValueRule::kTime,
     kDays,
     {}},
    {"batch",
     "",
     EnglishKey("the operands from standard input, one set a line"),
     ValueRule::kFlag,
     kDays | kAgreement | kChild,
     {}},
    {"lang", texts_data::kLanguageValueForm,
     EnglishKey("the texts' language (default: locale; csv, json: sk)"), ValueRule::kChoice, kEvery,
     kLanguages},
    {"today",
     "DATE",
     EnglishKey("the date taken as today (default: the local date in TZ)"),
     ValueRule::kDate,
     kEvery,
     {}},
    {"help", "", EnglishKey("this help"), ValueRule::kFlag, kEvery, {}},
};

// The options of the program run without a command. Their mask is 0, as they belong to no command,
// and they stand in a table of their own: --lang and --help occur in both tables with different
// help, and FindOption does not look here.
constexpr OptionDefinition kProgramOptions[] = {
    {"quiet", "", EnglishKey("no beep for accepted keys"), ValueRule::kFlag, 0, {}},
    {"lang", texts_data::kLanguageValueForm, EnglishKey("the language of the screens"),
     ValueRule::kChoice, 0, kLanguages},
    {"help", "", EnglishKey("the interactive program's help"), ValueRule::kFlag, 0, {}},
    {"version", "", EnglishKey("the program's version"), ValueRule::kFlag, 0, {}},
};

// The second field marks an operand that may be left out. Such operands must come last, since
// Synopsis nests their brackets and closes them all at the end.
constexpr OperandDefinition kDaysOperands[] = {{"BIRTH"}, {"FROM", true}, {"TO", true}};
constexpr OperandDefinition kCoupleOperands[] = {{"WOMAN"}, {"MAN"}};
// YEAR is the one operand marked as no date. The fields are named so that the optional mark
// between them keeps its default.
constexpr OperandDefinition kChildOperands[] = {
    {"WOMAN"}, {"MAN"}, {.name = "YEAR", .date = false}};
constexpr OperandDefinition kSearchOperands[] = {{"FROM"}, {"TO"}};
// As for days, FROM may be left out, but there is no TO: the length of the chart is fixed at 33
// days.
constexpr OperandDefinition kChartOperands[] = {{"BIRTH"}, {"FROM", true}};

// The first row is the default in this and the other format tables, as both the help and the
// manual label it. A line end in a help text breaks the line in the terminal; the manual joins the
// lines again, with a blank unless a comma stands before the break.
constexpr FormatDefinition kDaysFormats[] = {
    {Format::kText, EnglishKey("the listing lines of the screen (UTF-8)")},
    {Format::kResults, EnglishKey("the bytes of the section's results file (Kamenický, CR LF)")},
    {Format::kCsv,
     EnglishKey("date,day_offset,category,name,text\n(with --batch: birth,from,to first)")},
    {Format::kJson, EnglishKey("one document (its form: see JSON in the manual)")},
    {Format::kJsonl, EnglishKey("one found day a line (JSON Lines)")},
    {Format::kIcs, EnglishKey("an iCalendar file, an all-day event per found day (FROM, TO\nand "
                              "--today within the years "
                              "1901 to 2099)")},
};
// The break after "intellectual," falls inside the list of columns, so it must stay directly
// behind the comma: the manual then shows one list without a blank in it.
constexpr FormatDefinition kAgreementFormats[] = {
    {Format::kText, EnglishKey("the section's screen (UTF-8)")},
    {Format::kResults, EnglishKey("the bytes the section adds to its results file")},
    {Format::kCsv,
     EnglishKey(
         "woman,man,days_apart,physical,emotional,intellectual,\nfactor,woman_sign,man_sign")},
    {Format::kJson, EnglishKey("one document (its form: see JSON in the manual)")},
    {Format::kJsonl, EnglishKey("that document on one line")},
};
// The CSV help breaks after "cell;" and not after a comma, so the manual puts a blank there.
constexpr FormatDefinition kChildFormats[] = {
    {Format::kText, EnglishKey("the table's screen (UTF-8)")},
    {Format::kResults,
     EnglishKey("the results file of the same answers: the couple's\nblock, then the table's")},
    {Format::kCsv,
     EnglishKey("year,month,days,verdict,text (one row per cell;\nwith --batch: woman,man first)")},
    {Format::kJson, EnglishKey("one document (its form: see JSON in the manual)")},
    {Format::kJsonl, EnglishKey("that document on one line")},
};
// Here jsonl gives a line per match, where agreement and child put their whole document on one
// line.
constexpr FormatDefinition kSearchFormats[] = {
    {Format::kText, EnglishKey("the match screens (UTF-8)")},
    {Format::kResults, EnglishKey("the bytes the search adds to the results file")},
    {Format::kCsv, EnglishKey("date,days_apart,physical,emotional,intellectual,factor,sign")},
    {Format::kJson, EnglishKey("one document (its form: see JSON in the manual)")},
    {Format::kJsonl, EnglishKey("one match a line (JSON Lines)")},
};

// Each row gives name, bit, operands, summary, description, formats and example. Descriptions are
// broken by hand, because CommandHelp writes them as they stand, and have no line end at their
// close, because it adds one. The chart has no formats, which agrees with the mask of --format
// leaving its bit out; the two must change together.
constexpr CommandDefinition kCommands[] = {
    {"days", kDays, kDaysOperands, EnglishKey("the found days of a range, with their categories"),
     EnglishKey("The found days of the biorhythm section for the days FROM to TO (both\n"
                "included) of a person born on BIRTH, in the section's order, each with its\n"
                "category. FROM is today when left out, TO one month after FROM; FROM may not\n"
                "lie before BIRTH, nor TO before FROM.\n"
                "\n"
                "--only takes a comma-separated list of categories: numbers 1 to 21, names\n"
                "(critical-p, critical-e, critical-i, critical-pe, critical-ei, critical-pi,\n"
                "critical-pei, and so on for positive and negative), or critical, positive,\n"
                "negative for a whole kind."),
     kDaysFormats,
     "vlnoskop days 1.3.1995 1.3.1995 5.4.1995 --only critical --format csv\n"
     "vlnoskop days 1.3.1995 2027-01-01 2027-12-31 --format ics --name Jana \\\n"
     "    --remind 07:30 > jana.ics"},
    {"agreement", kAgreement, kCoupleOperands,
     EnglishKey("a couple's agreement table and zodiac signs"),
     EnglishKey("How closely the cycles of a woman born on WOMAN and a man born on MAN agree:\n"
                "the physical, emotional and intellectual agreement and the full-agreement\n"
                "factor in percent, and both zodiac signs, as the partner section shows them.\n"
                "The percentages are rounded to six decimals: CSV writes all six, JSON the\n"
                "shortest number of that value (84.88, 100.0)."),
     kAgreementFormats, "vlnoskop agreement 15.3.1970 10.5.1968"},
    {"child", kChild, kChildOperands, EnglishKey("the child sex table for a year of conception"),
     EnglishKey("The child sex table of the couple for the year of conception YEAR: boy, girl,\n"
                "twins or undetermined by month and day of conception. As in the partner\n"
                "section it depends on the current year: --today sets it."),
     kChildFormats, "vlnoskop child 15.3.1970 10.5.1968 1995 --today 1.1.1995"},
    {"search", kSearch, kSearchOperands,
     EnglishKey("every birth date of a range that agrees enough"),
     EnglishKey("Every birth date from FROM to TO of a woman (or a man) whose agreement with\n"
                "the man (or woman) born on --known reaches PERCENT, each with its zodiac sign\n"
                "and agreement table, as the partner search shows them. --kind A tests the\n"
                "emotional agreement, B the intellectual, C the physical, D the full-agreement\n"
                "factor. The percentages are rounded to six decimals: CSV writes all six, JSON\n"
                "the shortest number of that value (84.88, 100.0)."),
     kSearchFormats,
     "vlnoskop search 1.1.1970 31.12.1975 --seek woman --known 10.5.1968 \\\n"
     "    --kind D --min 90"},
    {"chart",
     kChart,
     kChartOperands,
     EnglishKey("the chart of the 33 days from FROM as a PNG"),
     EnglishKey("The chart of the biorhythm section for the 33 days from FROM (today when left\n"
                "out) of a person born on BIRTH: the three cycle curves, the legend and the\n"
                "dates, on the 640 x 480 page in 16 colours that the terminal shows, written\n"
                "to FILE as a PNG. FROM may not lie before BIRTH. FILE must be a regular file\n"
                "that the user may write, or a new name; it is replaced only by a whole image\n"
                "(see the manual for a folder that takes no new file)."),
     {},
     "vlnoskop chart 1.3.1995 5.3.2026 --png chart.png"},
};

// Shared by the overview and the help of every command. It ends with its own line end, so the
// callers add just the empty line around it.
constexpr std::string_view kValuesParagraph = EnglishKey(
    "Dates: D.M.YEAR with points, blanks allowed (1.3.1995, \" 1. 3.1995\", 1.3.-42),\n"
    "or ISO YYYY-MM-DD (1995-03-01, -0042-03-01, +12345-01-01), no other separator;\n"
    "years -32768 to 32767; every year divisible by 4 is a leap year.\n"
    "The words of a value are taken in any case: CSV is csv, Woman is woman.\n");

// CommandHelp puts the longest line's length in place of {1}, so a translation has to keep that
// mark. It is shown for the commands that take --batch and no others.
constexpr std::string_view kBatchParagraph = EnglishKey(
    "With --batch, each line of standard input holds the operands of one question,\n"
    "separated by blanks, or only by tabs in a line that holds a tab (so that a\n"
    "date there may hold blanks: \" 1. 3.1995\"<TAB>1.1.1970, and an empty field is\n"
    "an empty operand: of days, FROM or TO left out; elsewhere a wrong line).\n"
    "Empty lines and lines starting with # are skipped, and a byte order mark\n"
    "before the first line is left out. A line may be {1} bytes long; a longer\n"
    "one is read to its end and said to be too long. The answers follow in order:\n"
    "text with an empty line between them, CSV with one header (also when nothing\n"
    "is answered), JSON only as JSON Lines (--format jsonl; --format json, one\n"
    "document, is refused); each is written at once when standard input is no\n"
    "file (a pipe, a terminal). A wrong line is said on standard error with its\n"
    "number, the others are answered, and the status is then 2; input that cannot\n"
    "be read ends the command with status 1.\n");

// Written by the overview alone; the help of a single command does not repeat it.
constexpr std::string_view kExitParagraph = EnglishKey(
    "Exit status: 0 done, 1 the output could not be written (or the input of\n"
    "--batch not read), 2 a wrong argument.\n");

// The column where the help of an option starts, counted from 0. The formats under --format have a
// column of their own, 15.
constexpr std::size_t kHelpColumn = 20;

// The columns a UTF-8 text takes: one a character (the help's letters are
// all one column wide).
std::size_t Columns(std::string_view utf8) {
  // Continuation bytes have the form 10xxxxxx and are not counted: "Kamenický" is 10 bytes but 9
  // columns.
  std::size_t columns = 0;
  for (char c : utf8) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++columns;
  }
  return columns;
}

// Gives "--known DATE", or the name alone for an option with an empty value form, such as --batch.
std::string OptionLabel(const OptionDefinition& option) {
  std::string label = "--" + std::string(option.name);
  if (!option.value.empty()) label += " " + std::string(option.value);
  return label;
}

// Writes the label and then the help from the given column on. The label is measured in bytes, so
// the columns line up for ASCII labels, while the help may hold any letters, as its width is never
// measured.
void AppendColumns(std::string& out, std::size_t indent, std::string_view label, std::size_t column,
                   std::string_view help) {
  out.append(indent, ' ');
  out += label;
  std::size_t used = indent + label.size();
  // At least one blank must part label and help. With indent 2 and column 20, "--seek woman|man"
  // ends at 18 and gets two blanks; a label of 18 bytes ends at 20 and sends the help to the next
  // line. Resetting used to 0 there also keeps the unsigned subtraction below from wrapping.
  if (used + 1 > column) {
    out += '\n';
    used = 0;
  }
  out.append(column - used, ' ');
  // A help of several lines goes on under its first.
  for (std::size_t start = 0;;) {
    const std::size_t end = help.find('\n', start);
    out += help.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    out += '\n';
    // Leaving before the padding is written keeps blanks from trailing after the last line.
    if (end == std::string_view::npos) break;
    out.append(column, ' ');
    start = end + 1;
  }
}

// Read from the mask of the --batch row, so adding a command there also brings the batch paragraph
// into its help.
bool TakesBatch(const CommandDefinition& command) {
  return FindOption(command, "batch") != nullptr;
}

}  // namespace

// The spans of this and the next two functions view constant tables that last for the whole run,
// so callers may keep them and pointers to their rows.
std::span<const OptionDefinition> Options() {
  return kOptions;
}

std::span<const OptionDefinition> ProgramOptions() {
  return kProgramOptions;
}

std::span<const CommandDefinition> Commands() {
  return kCommands;
}

// The name must match exactly, in case too. The word help is no row of the table and gives null,
// so a caller has to handle it apart.
const CommandDefinition* FindCommandDefinition(std::string_view name) {
  for (const CommandDefinition& c : kCommands) {
    if (c.name == name) return &c;
  }
  return nullptr;
}

// Null means either that no such option exists or that this command does not take it: "png" is
// found for chart and not for days. The name is given without its hyphens.
const OptionDefinition* FindOption(const CommandDefinition& command, std::string_view name) {
  for (const OptionDefinition& o : kOptions) {
    if (o.name == name && (o.commands & command.bit) != 0) return &o;
  }
  return nullptr;
}

// The words used in the help, the completions and the manual. The switch has no default, so a
// compiler that checks switches can point out a format without a case; until it gets one, such a
// format would be written as ics.
std::string_view FormatName(Format format) {
  switch (format) {
    case Format::kText:
      return "text";
    case Format::kResults:
      return "results";
    case Format::kCsv:
      return "csv";
    case Format::kJson:
      return "json";
    case Format::kJsonl:
      return "jsonl";
    case Format::kIcs:
      break;
  }
  return "ics";
}

// Builds the usage from the rows: days gives "days BIRTH [FROM [TO]] [OPTIONS]". The brackets are
// nested because TO can be given only after FROM.
std::string Synopsis(const CommandDefinition& command) {
  std::string out(command.name);
  int open = 0;
  for (const OperandDefinition& operand : command.operands) {
    if (operand.optional) {
      out += " [";
      ++open;
    } else {
      out += " ";
    }
    out += operand.name;
  }
  // One closing bracket for each opened above, all together after the last operand.
  out.append(static_cast<std::size_t>(open), ']');
  for (const OptionDefinition& o : kOptions) {
    // Required options are spelled out with their values, as --png FILE for chart; the others are
    // covered by [OPTIONS].
    if (o.required && (o.commands & command.bit) != 0) out += " " + OptionLabel(o);
  }
  // OverviewHelp cuts this ending off by its length, so a change of the wording here must be made
  // there too.
  return out + " [OPTIONS]";
}

// Writes, in this order, the usage, the description, the options with the formats under --format,
// the rules for values, the batch rules where they apply, and the example.
std::string CommandHelp(const CommandDefinition& command) {
  // The usage line, broken between words before column 80, its rest under
  // the first operand.
  const std::string lead = std::string(TrEnglish("Usage:")) + " vlnoskop ";
  const std::string usage = lead + Synopsis(command);
  // Counted in columns since "Usage:" may be translated into letters of more than one byte. In
  // English the lead takes 16 columns, so the rest of the usage of days is set in by 16 + 4 + 1 =
  // 21.
  const std::size_t indent = Columns(lead) + command.name.size() + 1;
  std::string out;
  std::size_t line_start = 0;
  for (std::size_t at = 0; at < usage.size();) {
    // After the first word, at stands on the blank before the next one, so the search starts one
    // further on and each piece carries its leading blank.
    std::size_t end = usage.find(' ', at + 1);
    if (end == std::string::npos) end = usage.size();
    // The current line is measured from line_start, and the piece is added with its blank; a line
    // may fill 79 columns but not 80.
    if (Columns(std::string_view(out).substr(line_start)) + (end - at) > 79) {
      out += "\n";
      line_start = out.size();
      out.append(indent, ' ');
      ++at;  // the blank the line was broken at
    }
    out += usage.substr(at, end - at);
    at = end;
  }
  out += "\n\n";
  out += TrEnglish(command.description);
  out += "\n\n";
  out += TrEnglish("Options:");
  out += "\n";
  for (const OptionDefinition& o : kOptions) {
    if ((o.commands & command.bit) == 0) continue;
    // The table knows long names only, so the short -h is written into the label here.
    AppendColumns(out, 2, o.name == "help" ? "-h, --help" : OptionLabel(o), kHelpColumn,
                  TrEnglish(o.help));
    // The other options end here; --format goes on with its values, set in deeper so that they
    // read as part of it. At indent 6 the longest name, "results", ends at 13 and leaves two
    // blanks before column 15.
    if (o.name != "format") continue;
    for (std::size_t i = 0; i < command.formats.size(); ++i) {
      const FormatDefinition& f = command.formats[i];
      std::string help(TrEnglish(f.help));
      // The addition is translated apart from the help text, so it must read well after any first
      // format.
      if (i == 0) help += TrEnglish("; the default");
      AppendColumns(out, 6, FormatName(f.format), 15, help);
    }
  }
  out += "\n";
  out += TrEnglish(kValuesParagraph);
  if (TakesBatch(command)) {
    out += "\n";
    // The number comes from the constant of the batch reader, so the help follows when the limit
    // changes.
    out += Filled(TrEnglish(kBatchParagraph), {std::to_string(kLongestBatchLine)});
  }
  out += "\n";
  out += TrEnglish("Example:");
  out += "\n  ";
  // Each line of the example is set in by two blanks: the first by the text before the loop, the
  // others here. An example must not end in a line end, or a line of blanks would follow it.
  for (char c : command.example) {
    out += c;
    if (c == '\n') out += "  ";
  }
  out += "\n";
  return out;
}

std::string OverviewHelp() {
  std::string out(
      TrEnglish("Usage: vlnoskop COMMAND [ARGUMENTS] [OPTIONS]\n"
                "\n"
                "The computations of VLNOSKOP without its screens, for scripts:\n"));
  for (const CommandDefinition& c : kCommands) {
    std::string synopsis = Synopsis(c);
    // The ending is dropped from each entry because the usage line above already says [OPTIONS]
    // for all of them. The cut goes by length and does not look at what it removes.
    synopsis.resize(synopsis.size() - std::string_view(" [OPTIONS]").size());
    out += "  " + synopsis + "\n      " + std::string(TrEnglish(c.summary)) + "\n";
  }
  // help has no row in kCommands and is listed by hand. The sentence on --today, --help and
  // --format repeats the masks of kOptions in words, so a change of those masks has to be carried
  // over here.
  out += TrEnglish(
      "  help [COMMAND]\n"
      "      this overview, or the command's own help (also COMMAND --help)\n"
      "\n"
      "Every command takes --today DATE (the date taken as today; by default the\n"
      "local date in the time zone TZ) and -h or --help; all but chart take\n"
      "--format. See each command's help for the rest.\n"
      "\n");
  out += TrEnglish(kValuesParagraph);
  out +=
      TrEnglish("Without a command, vlnoskop starts the interactive program (vlnoskop --help).\n");
  out += TrEnglish(kExitParagraph);
  return out;
}

// Written out whole, since help has no definition that CommandHelp could take.
std::string HelpCommandHelp() {
  return std::string(
      TrEnglish("Usage: vlnoskop help [COMMAND]\n"
                "\n"
                "Without COMMAND, the overview of the commands; with it, the command's own\n"
                "help, as COMMAND --help writes it.\n"));
}

}  // namespace vlnoskop::cli
