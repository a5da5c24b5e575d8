// The key decoder: curses reads (characters and key codes) and raw terminal
// bytes into PC key bytes. Whatever comes in, the keys that come out must
// read back as keys: a 0 always with a scan code after it, which is never 0
// itself, and a single byte never 0 (a reader would take it for the start
// of a special key and swallow the next key).
#define NCURSES_NOMACROS
#include <curses.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "fuzz_input.h"
#include "terminal/input/keys_to_console_keys.h"

namespace {

using vlnoskop::DosKey;

void CheckKey(const DosKey& k) {
  if (k.count < 0 || k.count > 2) std::abort();
  if (k.count == 1 && k.bytes[0] == 0) std::abort();
  if (k.count == 2 && (k.bytes[0] != 0 || k.bytes[1] == 0)) std::abort();
}

// The whole stream parses as keys: every 0 has its scan code.
void CheckStream(const std::string& keys) {
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] != 0) continue;
    if (i + 1 >= keys.size() || keys[i + 1] == 0) std::abort();
    ++i;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vlnoskop::fuzz::Input in(data, size);
  // Extended key codes as curses hands them out at run time, for the real
  // names and scan codes.
  vlnoskop::ExtendedKeyCodes extended;
  const int named = in.Byte() % 8;
  for (int i = 0; i < named; ++i) {
    const auto& key = vlnoskop::kNamedExtendedKeys[in.Byte() % vlnoskop::kNamedExtendedKeys.size()];
    extended[KEY_MAX + 1 + in.Byte()] = key.scan_code;
  }
  // Sequences that the terminal's key table knows, from the input too.
  std::map<std::string, int, std::less<>> known = {
      {"\x1b[A", KEY_UP}, {"\x1bOP", KEY_F(1)}, {"\x1b[3~", KEY_DC}, {"\x1b[1;5D", KEY_MAX + 1}};
  const int sequences = in.Byte() % 4;
  for (int i = 0; i < sequences; ++i) {
    std::string seq = "\x1b" + in.Bytes(in.Byte() % 8);
    known[seq] = static_cast<int>(in.Word());
  }
  const vlnoskop::SequenceLookup lookup = [&known](std::string_view seq) {
    const auto it = known.find(seq);
    return it == known.end() ? 0 : it->second;
  };

  // Curses reads: a flag byte and a 32-bit value each, from the first half.
  const std::string reads = in.Bytes(in.Byte() * 5u);
  std::string stream;
  for (std::size_t i = 0; i + 5 <= reads.size(); i += 5) {
    vlnoskop::CursesInput input;
    input.is_key_code = (reads[i] & 1) != 0;
    for (int b = 1; b <= 4; ++b) {
      input.value = (input.value << 8) | static_cast<std::uint8_t>(reads[i + b]);
    }
    if (input.is_key_code) input.value %= 0x10000;  // curses' key codes are small
    const DosKey k = vlnoskop::DecodeKey(input, extended);
    CheckKey(k);
    for (int b = 0; b < k.count; ++b) stream += static_cast<char>(k.bytes[b]);
  }
  CheckStream(stream);
  // The rest as raw terminal bytes.
  CheckStream(vlnoskop::DecodeRawKeys(in.Rest(), lookup, extended));
  return 0;
}
