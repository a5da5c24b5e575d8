// Many questions in one run: with --batch, the operands of each question
// come from one line of the input, and a wrong line does not stop the rest.
#include <string>

#include "cli/batch_input.h"
#include "cli/commands.h"
#include "platform/texts.h"

namespace vlnoskop::cli {

namespace {

// A field's blanks before and after it, and the carriage return of a line
// ended by CR LF, are no part of it.
std::string_view Trimmed(std::string_view field) {
  const std::size_t first = field.find_first_not_of(" \r");
  if (first == std::string_view::npos) return {};
  return field.substr(first, field.find_last_not_of(" \r") + 1 - first);
}

}  // namespace

std::vector<std::string> BatchWords(std::string_view line) {
  std::vector<std::string> words;
  if (line.find('\t') == std::string_view::npos) {
    for (std::size_t at = 0; at < line.size();) {
      const std::size_t begin = line.find_first_not_of(" \r", at);
      if (begin == std::string_view::npos) break;
      std::size_t end = line.find_first_of(" \r", begin);
      if (end == std::string_view::npos) end = line.size();
      words.emplace_back(line.substr(begin, end - begin));
      at = end;
    }
    return words;
  }
  // A spreadsheet's row: every cell is an operand, an empty one too, so
  // that the cells after it keep their places.
  bool any = false;
  for (std::size_t at = 0;;) {
    std::size_t end = line.find('\t', at);
    if (end == std::string_view::npos) end = line.size();
    const std::string_view field = Trimmed(line.substr(at, end - at));
    any = any || !field.empty();
    words.emplace_back(field);
    if (end == line.size()) break;
    at = end + 1;
  }
  // A row of empty cells is an empty line.
  if (!any) words.clear();
  return words;
}

int ForEachQuestion(const Arguments& args, Context& context,
                    const std::function<void(const std::vector<std::string>&)>& answer,
                    const std::function<void()>& begin) {
  if (!args.Has("batch")) {
    answer(args.positionals);
    return 0;
  }
  if (!args.positionals.empty()) {
    throw UsageError("vlnoskop " + std::string(args.Name()) + ": " +
                     Filled(TrMessage("--batch reads the operands from standard input, not {1}"),
                            {Quoted(args.positionals.front())}));
  }
  if (begin) begin();
  if (context.input == nullptr) return 0;
  const std::string prefix = "vlnoskop " + std::string(args.Name()) + ": ";
  int status = 0;
  BatchLines lines(*context.input);
  std::string line;
  bool too_long = false;
  for (long long number = 1; lines.Next(line, too_long); ++number) {
    // A byte order mark, as some editors begin a UTF-8 file with, is no
    // part of the first operand.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (number == 1 && line.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0)
      line.erase(0, kByteOrderMark.size());
    // A comment is told by its first byte after the blanks, which a line too
    // long to keep still has: a long comment is no question at all.
    const std::size_t first = line.find_first_not_of(" \r");
    if (first != std::string::npos && line[first] == '#') continue;
    try {
      if (too_long) {
        throw UsageError(Filled(TrMessage("longer than {1} bytes: no question needs as many"),
                                {std::to_string(kLongestBatchLine)}));
      }
      const std::vector<std::string> words = BatchWords(line);
      if (words.empty()) continue;
      answer(words);
    } catch (const UsageError& e) {
      std::string message = e.what();
      const std::string where = Filled(TrMessage("line {1}: "), {std::to_string(number)});
      if (message.compare(0, prefix.size(), prefix) == 0) {
        message.insert(prefix.size(), where);
      } else {
        message = prefix + where + message;
      }
      if (context.say) context.say(Escaped(message) + "\n");
      status = 2;
    }
    // Whoever writes the lines one by one waits for each answer.
    if (context.answer_at_once) context.out.Flush();
  }
  return status;
}

}  // namespace vlnoskop::cli
