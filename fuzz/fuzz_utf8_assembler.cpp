// The UTF-8 key assembler, fed bytes one at a time as the terminal delivers
// them. Everything it gives is a Unicode scalar value; for valid UTF-8 it
// gives exactly the characters of the text, and broken input costs no
// character after it (a valid character following garbage still comes out).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "terminal/input/bytes_to_characters.h"

namespace {

// A reference decoder: the characters of valid UTF-8, or nothing.
std::optional<std::vector<char32_t>> DecodeStrict(const std::uint8_t* p, std::size_t n) {
  std::vector<char32_t> out;
  std::size_t i = 0;
  while (i < n) {
    const std::uint8_t b = p[i];
    std::size_t len;
    char32_t cp;
    if (b < 0x80) {
      len = 1, cp = b;
    } else if (b >= 0xC2 && b <= 0xDF) {
      len = 2, cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
      len = 3, cp = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      len = 4, cp = b & 0x07;
    } else {
      return std::nullopt;
    }
    if (i + len > n) return std::nullopt;
    for (std::size_t k = 1; k < len; ++k) {
      if ((p[i + k] & 0xC0) != 0x80) return std::nullopt;
      cp = (cp << 6) | (p[i + k] & 0x3F);
    }
    const char32_t min = len == 1 ? 0 : len == 2 ? 0x80 : len == 3 ? 0x800 : 0x10000;
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    out.push_back(cp);
    i += len;
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vlnoskop::Utf8Assembler assembler;
  std::vector<char32_t> got;
  for (std::size_t i = 0; i < size; ++i) {
    if (const auto c = assembler.Feed(data[i])) {
      if (*c > 0x10FFFF || (*c >= 0xD800 && *c <= 0xDFFF)) std::abort();
      got.push_back(*c);
    }
  }
  if (const auto expected = DecodeStrict(data, size); expected && got != *expected) std::abort();
  if (got.size() > size) std::abort();
  // After any garbage, an ASCII letter and a two-byte letter both arrive.
  static constexpr std::uint8_t kTail[] = {'a', 0xC3, 0xBD};
  std::vector<char32_t> tail;
  for (std::uint8_t b : kTail) {
    if (const auto c = assembler.Feed(b)) tail.push_back(*c);
  }
  if (tail != std::vector<char32_t>{U'a', U'\u00FD'}) std::abort();
  return 0;
}
