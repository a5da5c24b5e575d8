// Many questions in one run: with --batch, the operands of each question
// come from one line of the input, and a wrong line does not stop the rest.
#include <string>

#include "cli/commands.h"

namespace vlnoskop::cli {

std::vector<std::string> BatchWords(std::string_view line) {
  const bool by_tabs = line.find('\t') != std::string_view::npos;
  const std::string_view separators = by_tabs ? "\t" : " \t\r";
  std::vector<std::string> words;
  for (std::size_t at = 0; at <= line.size();) {
    std::size_t end = line.find_first_of(separators, at);
    if (end == std::string_view::npos) end = line.size();
    std::string_view word = line.substr(at, end - at);
    const std::size_t first = word.find_first_not_of(" \r");
    if (first != std::string_view::npos) {
      word = word.substr(first, word.find_last_not_of(" \r") + 1 - first);
      words.emplace_back(word);
    }
    at = end + 1;
  }
  return words;
}

int ForEachQuestion(const Arguments& args, Context& context,
                    const std::function<void(const std::vector<std::string>&)>& answer) {
  if (!args.Has("batch")) {
    answer(args.positionals);
    return 0;
  }
  if (!args.positionals.empty()) {
    throw UsageError("vlnoskop " + std::string(args.Name()) +
                     ": --batch reads the operands from standard input, not " +
                     Quoted(args.positionals.front()));
  }
  if (context.input == nullptr) return 0;
  const std::string prefix = "vlnoskop " + std::string(args.Name()) + ": ";
  int status = 0;
  std::string line;
  for (long long number = 1; std::getline(*context.input, line); ++number) {
    // A byte order mark, as some editors begin a UTF-8 file with, is no
    // part of the first operand.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (number == 1 && line.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0)
      line.erase(0, kByteOrderMark.size());
    const std::vector<std::string> words = BatchWords(line);
    if (words.empty() || words.front()[0] == '#') continue;
    try {
      answer(words);
    } catch (const UsageError& e) {
      std::string message = e.what();
      const std::string where = "line " + std::to_string(number) + ": ";
      if (message.compare(0, prefix.size(), prefix) == 0) {
        message.insert(prefix.size(), where);
      } else {
        message = prefix + where + message;
      }
      if (context.say) context.say(Escaped(message) + "\n");
      status = 2;
    }
  }
  return status;
}

}  // namespace vlnoskop::cli
