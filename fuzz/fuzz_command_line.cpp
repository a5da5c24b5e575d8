// The command line's fuzzer: the input is a list of arguments separated by
// NUL bytes, its first byte choosing the command (the low seven bits) and
// whether the last argument is instead the standard input of --batch (the
// high bit); run in the process with the output cut off after 64 KiB, as a
// reader that goes away would cut it, and the PNG of chart --png written to
// a sink that keeps nothing. Anything may be wrong with the arguments;
// nothing may crash, leak or run away, and every error is a line of its own
// on standard error that names the program, in UTF-8 without control
// characters: one line, with nothing on the output, for a wrong argument.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/batch_input.h"
#include "cli/command_line.h"
#include "cli/output.h"
#include "platform/kamenicky.h"
#include "platform/quoted_text.h"

namespace {

class CappedOutput final : public vlnoskop::cli::Output {
 public:
  void Write(std::string_view bytes) override {
    written_ += bytes.size();
    if (written_ > kCap) throw vlnoskop::cli::OutputClosed();
  }
  std::size_t Written() const { return written_; }

 private:
  static constexpr std::size_t kCap = 64 * 1024;
  std::size_t written_ = 0;
};

constexpr const char* kCommands[] = {"days", "agreement", "child", "search", "chart", "help"};

// A line a terminal shows as it is: valid UTF-8, no C0 or C1 control
// character, no DEL, and no character that shows as nothing (escaping it
// again changes nothing).
bool Printable(std::string_view line) {
  for (std::size_t i = 0; i < line.size();) {
    const vlnoskop::Utf8Char c = vlnoskop::DecodeUtf8(line.substr(i));
    if (!c.valid || c.cp < 0x20 || c.cp == 0x7F || (c.cp >= 0x80 && c.cp < 0xA0)) return false;
    i += c.length;
  }
  return vlnoskop::Escaped(line) == line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool batch_input = (data[0] & 0x80) != 0;
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::vector<std::string> args = {kCommands[(data[0] & 0x7F) % std::size(kCommands)]};
  std::size_t start = 0;
  while (start <= input.size()) {
    const std::size_t end = input.find('\0', start);
    args.emplace_back(
        input.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  std::string batch_lines;
  if (batch_input && args.size() > 1) {
    batch_lines = args.back();
    args.pop_back();
  }
  vlnoskop::cli::StringInput standard_input(std::move(batch_lines));
  bool batch = false;
  for (const std::string& a : args) batch = batch || a == "--batch";
  CappedOutput out;
  std::string errors;
  vlnoskop::cli::CommandIo io;
  io.input = &standard_input;
  std::size_t png_bytes = 0;
  io.write_file = [&png_bytes](const std::string&, std::string_view bytes) {
    png_bytes += bytes.size();
  };
  const int status = vlnoskop::cli::RunCommand(args, out, errors, {2026, 12, 20}, io);
  if (!errors.empty() && errors.back() != '\n') __builtin_trap();
  std::size_t lines = 0;
  for (std::size_t at = 0; at < errors.size(); ++lines) {
    const std::size_t end = errors.find('\n', at);
    const std::string_view line = std::string_view(errors).substr(at, end - at);
    if (line.rfind("vlnoskop ", 0) != 0 || !Printable(line)) __builtin_trap();
    at = end + 1;
  }
  if (status != 0 && lines == 0) __builtin_trap();  // a failure is said
  // Without --batch: one line at most, and a wrong argument writes nothing.
  if (!batch && (lines > 1 || (status == 2 && out.Written() > 0))) __builtin_trap();
  if (!batch && status == 0 && lines != 0) __builtin_trap();
  return 0;
}
