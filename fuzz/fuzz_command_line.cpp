// The command line's fuzzer: the input is a list of arguments separated by
// NUL bytes, its first byte choosing the command, run in the process with
// the output cut off after 64 KiB, as a reader that goes away would cut it.
// Anything may be wrong with the arguments; nothing may crash, leak or run
// away. --png is left out: the fuzzer writes no file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "cli/output.h"

namespace {

class CappedOutput final : public vlnoskop::cli::Output {
 public:
  void Write(std::string_view bytes) override {
    written_ += bytes.size();
    if (written_ > kCap) throw vlnoskop::cli::OutputClosed();
  }

 private:
  static constexpr std::size_t kCap = 64 * 1024;
  std::size_t written_ = 0;
};

constexpr const char* kCommands[] = {"days", "agreement", "child", "search", "chart", "help"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (input.find("png") != std::string_view::npos) return 0;
  std::vector<std::string> args = {kCommands[data[0] % std::size(kCommands)]};
  std::size_t start = 0;
  while (start <= input.size()) {
    const std::size_t end = input.find('\0', start);
    args.emplace_back(
        input.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  CappedOutput out;
  std::string errors;
  vlnoskop::cli::RunCommand(args, out, errors, {2026, 12, 20});
  return 0;
}
