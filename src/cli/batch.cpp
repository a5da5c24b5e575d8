// Many questions in one run: with --batch, the operands of each question
// come from one line of the input, and a wrong line does not stop the rest.
#include <string>

#include "cli/commands.h"

namespace vlnoskop::cli {

std::vector<std::string> BatchWords(std::string_view line) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < line.size()) {
    const std::size_t start = line.find_first_not_of(" \t\r", at);
    if (start == std::string_view::npos) break;
    const std::size_t end = line.find_first_of(" \t\r", start);
    words.emplace_back(line.substr(start, end == std::string_view::npos ? end : end - start));
    at = end == std::string_view::npos ? line.size() : end;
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
