/*
 * Turns the command line's tables into shell and manual text. The three public functions walk
 * Commands(), Options() and ProgramOptions() in table order and append to a string, so the order
 * of the rows is the order of the output, and no state is kept between calls. An option belongs to
 * a command when its mask shares the command's bit, and its ValueRule then decides what the shells
 * offer as its value. Help text passes through an escaper for its target, Roff for the manual and
 * ZshText for zsh, while the bash script takes names and choice words alone.
 */
#include "cli/option_documents.h"

#include <cstdio>
#include <string_view>

#include "cli/categories.h"

namespace vlnoskop::cli {

namespace {

// A template because the callers hold spans of different element types; each element need only
// convert to string_view. The blank is the separator the shells split at, so a word holding a
// blank would be offered as two.
template <typename Word>
std::string Words(std::span<const Word> words) {
  std::string out;
  for (std::string_view w : words) out += (out.empty() ? "" : " ") + std::string(w);
  return out;
}

// The options of a command that a shell offers, with -h.
std::string OptionWords(const CommandDefinition& command) {
  // The table holds long names alone, --help among them, so -h is added by hand at the end.
  std::string out;
  for (const OptionDefinition& o : Options()) {
    if ((o.commands & command.bit) != 0) out += (out.empty() ? "--" : " --") + std::string(o.name);
  }
  return out + " -h";
}

// The options of vlnoskop without a command, with -h.
std::string ProgramOptionWords() {
  // The result starts with a blank, because both callers paste it straight after a word ("help" in
  // bash, "compadd --" in zsh). The short form waits in short_help so that it comes last: "
  // --quiet --lang --help --version -h".
  std::string out, short_help;
  for (const OptionDefinition& o : ProgramOptions()) {
    out += " --" + std::string(o.name);
    if (o.name == "help") short_help = " -h";
  }
  return out + short_help;
}

std::string ChoiceWords(const CommandDefinition& command, const OptionDefinition& option) {
  // The row of --format has no choices of its own, since the set differs by command: the words
  // come from the command's formats, so days offers ics and search does not.
  if (option.name == "format") {
    std::string out;
    for (const FormatDefinition& f : command.formats)
      out += (out.empty() ? "" : " ") + std::string(FormatName(f.format));
    return out;
  }
  // The words the parser itself takes for a category.
  if (option.rule == ValueRule::kCategories) return Words(CategoryWords());
  // A rule without choices gives an empty string here.
  return Words(option.choices);
}

// Text for roff: backslashes and hyphens escaped, a leading point or
// apostrophe kept as text, letters beyond ASCII as \[uXXXX] so that the page
// reads alike in every locale. A comma with no blank after it (a list of CSV
// columns) is a place where a narrow page may break the line (\:), which it
// could not otherwise adjust.
std::string Roff(std::string_view text) {
  // The index moves by one byte for ASCII and by a whole sequence for other letters, so a
  // continuation byte is not taken for a start in well-formed UTF-8.
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x80) {
      char32_t cp = 0;
      // The lead byte gives the length, and the mask keeps its payload bits: 0x1F for two bytes,
      // 0x0F for three, 0x07 for four. For "ý" (C3 BD), C3 leaves 3, and 3 << 6 with 3D makes FD,
      // written \[u00FD].
      std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
      cp = byte & (0x3F >> (length - 1));
      // The bound on i + k keeps a sequence cut off at the end of the text from being read past
      // it.
      for (std::size_t k = 1; k < length && i + k < text.size(); ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
      char hex[16];
      // Roff wants at least four hexadecimal digits, hence the padding. The longest form, six
      // digits, takes 11 bytes with its terminator and fits the buffer.
      std::snprintf(hex, sizeof hex, "\\[u%04X]", static_cast<unsigned>(cp));
      out += hex;
      i += length;
      continue;
    }
    if (text[i] == '\\') {
      out += "\\e";
    } else if (text[i] == ',' && i + 1 < text.size() && text[i + 1] != ' ') {
      // A comma that ends the text gets no break point. RoffLines passes one word at a time, so a
      // comma before a blank ends its word and stays plain too.
      out += ",\\:";
    } else if (text[i] == '-') {
      out += "\\-";
    } else if ((text[i] == '.' || text[i] == '\'') && (out.empty() || out.back() == '\n')) {
      // A line starting with a point or an apostrophe would be read as a request and vanish from
      // the page; \& has no width and prevents that. As RoffLines escapes word by word, every word
      // with such a start gets it, wherever the line is broken later.
      out += "\\&";
      out += text[i];
    } else {
      out += text[i];
    }
    ++i;
  }
  return out;
}

// Within single quotes of a zsh option's description: the quote closed and reopened,
// and the brackets and colons of its syntax escaped.
std::string ZshText(std::string_view text) {
  // The callers supply the outer quotes. An apostrophe becomes '\'' (close, escaped quote,
  // reopen), and a line end becomes a blank because each spec stands on one line of the script.
  std::string out;
  for (char c : text) {
    if (c == '\'') {
      out += "'\\''";
    } else if (c == '[' || c == ']' || c == ':') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += ' ';
    } else {
      out += c;
    }
  }
  return out;
}

// The _arguments specs of the interactive program's options, a line each:
// --help, --version and -h each alone, as the program takes them.
std::string ZshProgramOptions() {
  std::string out;
  for (const OptionDefinition& o : ProgramOptions()) {
    const std::string name = "--" + std::string(o.name);
    if (o.name == "help") {
      // The braces stand outside the quotes so that zsh expands them into two specs, one for -h
      // and one for --help. The list (- *) bars every other option and operand once one of them is
      // given.
      out += "      '(- *)'{-h,--help}'[" + ZshText(o.help) + "]'";
    } else if (o.name == "version") {
      out += "      '(- *)" + name + "[" + ZshText(o.help) + "]'";
    } else if (o.rule == ValueRule::kChoice) {
      // The "=" after the name lets the value follow in the same word or in the next. The
      // parentheses hold the fixed list zsh offers for it.
      out += "      '" + name + "=[" + ZshText(o.help) + "]:" + ZshText(o.value) + ":(" +
             Words(o.choices) + ")'";
    } else {
      out += "      '" + name + "[" + ZshText(o.help) + "]'";
    }
    // Blank, backslash and line end are exactly the three characters cut off after the loop; a
    // change here must change that count too.
    out += " \\\n";
  }
  // The last line ends the command.
  out.resize(out.size() - 3);
  return out + "\n";
}

}  // namespace

// The script first finds the command among the words already typed, then looks at the word before
// the cursor to offer that option's values, and otherwise offers option names. The C++ side fills
// in the lists and one case arm per command.
std::string BashCompletion() {
  std::string command_names, command_pattern;
  for (const CommandDefinition& c : Commands()) {
    command_names += (command_names.empty() ? "" : " ") + std::string(c.name);
    // Each name leaves a "|" behind it, which the literal "help)" in the script completes:
    // days|agreement|child|search|chart|help).
    command_pattern += std::string(c.name) + "|";
  }
  // The interactive program's own options: those that take a value offer
  // its choices; --help, --version and -h each ask for a text alone, and
  // the rest may be given beside one of them.
  std::string program_options, program_values, program_settings, program_texts;
  for (const OptionDefinition& o : ProgramOptions()) {
    const std::string name = "--" + std::string(o.name);
    // As with the commands, the trailing "|" is completed by the literal that follows, here "-h)".
    program_options += name + "|";
    // Of these options --lang alone has this rule, so it gets the one arm that offers values after
    // the option.
    if (o.rule == ValueRule::kChoice) {
      program_values += "                " + name +
                        ")\n"
                        "                    COMPREPLY=($(compgen -W '" +
                        Words(o.choices) +
                        "' -- \"$cur\"))\n"
                        "                    return\n"
                        "                    ;;\n";
    }
    // Both lists start each name with a blank, so the script can join them, or add -h, without a
    // separator of its own.
    if (o.name == "help" || o.name == "version") {
      program_texts += " " + name;
    } else {
      program_settings += " " + name;
    }
  }
  // For "vlnoskop days --format=c" bash gives the words --format, = and c: prev is first "=", then
  // is moved back to --format, and c is completed from the formats. The script wraps the given
  // words in blanks and matches " $word ", so a name is found as a whole word and not as part of
  // another.
  std::string out =
      "# bash completion for vlnoskop                             -*- shell-script -*-\n"
      "# Made from the program's option definitions (src/cli/options.cpp): not to be\n"
      "# edited by hand.\n"
      "\n"
      "_vlnoskop()\n"
      "{\n"
      "    local cur=${COMP_WORDS[COMP_CWORD]} prev= command= at=0 i\n"
      "    COMPREPLY=()\n"
      "    ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}\n"
      "    # bash splits --name=value at the \"=\", a word of its own: the value\n"
      "    # is completed as after --name, and right after the \"=\" it is empty.\n"
      "    if [[ $cur == = ]]; then\n"
      "        cur=\n"
      "    elif [[ $prev == = ]] && ((COMP_CWORD > 1)); then\n"
      "        prev=${COMP_WORDS[COMP_CWORD - 2]}\n"
      "    fi\n"
      "    for ((i = 1; i < COMP_CWORD; i++)); do\n"
      "        case ${COMP_WORDS[i]} in\n"
      "            " +
      command_pattern +
      "help)\n"
      "                command=${COMP_WORDS[i]}\n"
      "                at=$i\n"
      "                break\n"
      "                ;;\n"
      "            # The interactive program's own options: no command follows.\n"
      "            " +
      program_options +
      "-h)\n"
      "                command=-\n"
      "                at=$i\n"
      "                break\n"
      "                ;;\n"
      "        esac\n"
      "    done\n"
      "    # After \"--\" only operands follow: dates, with nothing to offer.\n"
      "    for ((i = at + 1; i < COMP_CWORD; i++)); do\n"
      "        [[ ${COMP_WORDS[i]} == -- ]] && return\n"
      "    done\n"
      "    case $command in\n"
      "        '')\n"
      "            COMPREPLY=($(compgen -W '" +
      command_names + " help" + ProgramOptionWords() +
      "' -- \"$cur\"))\n"
      "            ;;\n"
      "        -)\n"
      "            case $prev in\n" +
      program_values +
      "            esac\n"
      "            # The options not yet given; none of the texts beside one.\n"
      "            local given=\" ${COMP_WORDS[*]:1:COMP_CWORD-1} \" word words= texts='" +
      program_texts +
      " -h'\n"
      "            for word in $texts; do\n"
      "                [[ $given == *\" $word \"* ]] && texts=\n"
      "            done\n"
      "            for word in" +
      program_settings +
      "; do\n"
      "                [[ $given == *\" $word \"* ]] || words+=\" $word\"\n"
      "            done\n"
      "            COMPREPLY=($(compgen -W \"$words$texts\" -- \"$cur\"))\n"
      "            ;;\n"
      "        help)\n"
      "            ((COMP_CWORD == at + 1)) && COMPREPLY=($(compgen -W '" +
      command_names +
      "' -- \"$cur\"))\n"
      "            ;;\n";
  for (const CommandDefinition& c : Commands()) {
    out += "        " + std::string(c.name) + ")\n";
    out += "            case $prev in\n";
    // The values with nothing to offer (dates, numbers, a name, a time).
    std::string free_values;
    for (const OptionDefinition& o : Options()) {
      // A flag takes no value, so the word after it is completed like any other place, by the list
      // of options at the end of the arm.
      if ((o.commands & c.bit) == 0 || o.rule == ValueRule::kFlag) continue;
      if (o.rule != ValueRule::kFile && o.rule != ValueRule::kCategories &&
          o.rule != ValueRule::kChoice) {
        // These names gather in one shared arm written after the loop; for days it is
        // --name|--remind|--today.
        free_values += (free_values.empty() ? "--" : "|--") + std::string(o.name);
        continue;
      }
      out += "                --" + std::string(o.name) + ")\n";
      if (o.rule == ValueRule::kFile) {
        // The name as typed, without its quoting, completed as a file name:
        // readline then quotes each name whole and ends a folder with "/".
        out +=
            "                    local name=$cur\n"
            "                    case $name in\n"
            "                        [\\\"\\']*) name=${name:1} ;;\n"
            "                        *) name=${name//\\\\/} ;;\n"
            "                    esac\n"
            "                    compopt -o filenames 2>/dev/null\n"
            "                    mapfile -t COMPREPLY < <(compgen -f -- \"$name\")\n";
      } else if (o.rule == ValueRule::kCategories) {
        // A list: the word after its last comma is completed.
        out +=
            "                    local head=\n"
            "                    [[ $cur == *,* ]] && head=${cur%,*},\n"
            "                    COMPREPLY=($(compgen -P \"$head\" -W '" +
            ChoiceWords(c, o) + "' -- \"${cur##*,}\"))\n";
      } else {
        out += "                    COMPREPLY=($(compgen -W '" + ChoiceWords(c, o) +
               "' -- \"$cur\"))\n";
      }
      // Without this return the list of options below would replace the values just set.
      out += "                    return\n";
      out += "                    ;;\n";
    }
    // The arm returns with COMPREPLY empty, so that no option is offered where a value is due.
    // Bash needs a pattern before the parenthesis: each command has one because --today applies to
    // every command.
    out += "                " + free_values + ")\n";
    out += "                    return\n";
    out += "                    ;;\n";
    out += "            esac\n";
    // Reached when prev is no option that takes a value. A half-typed date matches none of the
    // names, so nothing is offered for it.
    out += "            COMPREPLY=($(compgen -W '" + OptionWords(c) + "' -- \"$cur\"))\n";
    out += "            ;;\n";
  }
  out +=
      "    esac\n"
      "}\n"
      "complete -F _vlnoskop vlnoskop\n";
  return out;
}

std::string ZshCompletion() {
  std::string out =
      "#compdef vlnoskop\n"
      "# zsh completion for vlnoskop. Made from the program's option definitions\n"
      "# (src/cli/options.cpp): not to be edited by hand.\n"
      "\n"
      "_vlnoskop() {\n"
      "  local -a commands\n"
      "  commands=(\n";
  // _describe splits an entry at its first bare colon into word and description; ZshText escapes
  // those of the summary.
  for (const CommandDefinition& c : Commands())
    out += "    '" + std::string(c.name) + ":" + ZshText(c.summary) + "'\n";
  // help is no row of Commands(), so its entry is written out here, as is its arm in the case
  // below. At the first word the commands and the program's own options are offered together.
  out +=
      "    'help:the overview, or a command'\\''s own help'\n"
      "  )\n"
      "  if (( CURRENT == 2 )) && [[ ${words[2]} != -* ]]; then\n"
      "    _describe -t commands 'vlnoskop command' commands\n"
      "    compadd --" +
      ProgramOptionWords() +
      "\n"
      "    return\n"
      "  fi\n"
      "  # The interactive program's own options: no command follows them.\n"
      "  if [[ ${words[2]} == -* ]]; then\n"
      "    _arguments -s \\\n" +
      ZshProgramOptions() +
      "    return\n"
      "  fi\n"
      "  # The command's own words, from the command on.\n"
      "  shift words\n"
      "  (( CURRENT-- ))\n"
      "  case ${words[1]} in\n"
      "    help)\n"
      "      (( CURRENT == 2 )) && _describe -t commands 'vlnoskop command' commands\n"
      "      ;;\n";
  for (const CommandDefinition& c : Commands()) {
    out += "    " + std::string(c.name) + ")\n";
    // -S: after "--" only operands, no option.
    out += "      _arguments -s -S \\\n";
    for (const OptionDefinition& o : Options()) {
      if ((o.commands & c.bit) == 0) continue;
      if (o.name == "help") {
        // Both spellings in one entry, barring everything else, as for the interactive program;
        // the loop then skips the general form.
        out += "        '(- *)'{-h,--help}'[" + ZshText(o.help) + "]' \\\n";
        continue;
      }
      std::string help(o.help);
      // The help of --format ends in a colon that leads into the list of formats, which is not
      // printed here. back() needs a help that is not empty, as each row has.
      if (help.back() == ':') help.pop_back();
      // Opens the single quote of the spec; the flag's line and the line after the value rules
      // each close it.
      out += "        '--" + std::string(o.name);
      if (o.rule == ValueRule::kFlag) {
        out += "[" + ZshText(help) + "]' \\\n";
        continue;
      }
      // The fields after the help are the message shown for the value and the action that
      // completes it, which the branches below append.
      out += "=[" + ZshText(help) + "]:" + ZshText(o.value) + ":";
      if (o.rule == ValueRule::kFile) {
        out += "_files";
      } else if (o.rule == ValueRule::kCategories) {
        // _sequence completes a comma-separated list, handing each item to compadd with the
        // category words.
        out += "_sequence compadd - " + ChoiceWords(c, o);
      } else if (o.rule == ValueRule::kChoice) {
        out += "(" + ChoiceWords(c, o) + ")";
      } else {
        // An action of one blank shows the message and offers nothing, which suits dates, numbers,
        // names and times.
        out += " ";
      }
      out += "' \\\n";
    }
    // One spec covers all operands and shows the first one's name, BIRTH for days, so a command
    // needs at least one operand. It has no backslash and so ends the _arguments call that the
    // option lines continue.
    out += "        '*:" + std::string(c.operands.front().name) + ": '\n";
    out += "      ;;\n";
  }
  // When zsh first loads the file, its text runs as the function's body; the last line then makes
  // the function just defined do the completion.
  out +=
      "  esac\n"
      "}\n"
      "\n"
      "_vlnoskop \"$@\"\n";
  return out;
}

namespace {

// Roff text in lines of at most 80 bytes, broken between words.
std::string RoffLines(std::string_view text) {
  std::string out, line;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find(' ', at);
    if (end == std::string_view::npos) end = text.size();
    // Escaped before it is measured, so the limit counts the bytes really written, escapes
    // included.
    const std::string word = Roff(text.substr(at, end - at));
    // The 1 is the blank between line and word. A word longer than 80 bytes still goes out whole,
    // on a line of its own, because an empty line is not broken.
    if (!line.empty() && line.size() + 1 + word.size() > 80) {
      out += line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    at = end + 1;
  }
  return out + line + "\n";
}

// A help of several lines as one: a line broken after a comma (a list of
// columns) goes on without a blank.
std::string OneLine(std::string_view help) {
  std::string text;
  for (char c : help) {
    if (c != '\n') {
      text += c;
    } else if (text.empty() || text.back() != ',') {
      // "the\nintellectual" gets a blank, while "intellectual,\nfactor" becomes
      // "intellectual,factor", one unbroken list of columns.
      text += ' ';
    }
  }
  return text;
}

}  // namespace

// Writes one tagged paragraph per option of the command, in table order. The texts are taken from
// the tables as they stand, with no call to translate them.
std::string ManOptionList(const CommandDefinition& command) {
  std::string out;
  for (const OptionDefinition& o : Options()) {
    if ((o.commands & command.bit) == 0) continue;
    out += ".TP\n";
    if (o.name == "help") {
      // .BR alternates bold and roman, so the comma between the two spellings is roman.
      out += ".BR \\-h \", \" \\-\\-help\n";
    } else if (o.value.empty()) {
      out += ".B \\-\\-" + Roff(o.name) + "\n";
    } else {
      // .BI sets the name bold and the value italic. The quotes keep the blank before the value
      // inside the second argument; without them the two would be run together.
      out += ".BI \\-\\-" + Roff(o.name) + " \" " + Roff(o.value) + "\"\n";
    }
    out += RoffLines(OneLine(o.help));
    if (o.name != "format") continue;
    // .RS and .RE set the formats in under the option, so that their tags do not look like
    // options.
    out += ".RS\n";
    for (std::size_t i = 0; i < command.formats.size(); ++i) {
      const FormatDefinition& f = command.formats[i];
      std::string text = OneLine(f.help);
      // The first row of a command's formats is the default, so the order of that table carries
      // meaning.
      if (i == 0) text += "; the default";
      // The first .TP sets the indent to 9 and the later ones keep it.
      out += i == 0 ? ".TP 9\n" : ".TP\n";
      out += ".B " + Roff(FormatName(f.format)) + "\n";
      out += RoffLines(text);
    }
    out += ".RE\n";
  }
  return out;
}

}  // namespace vlnoskop::cli
