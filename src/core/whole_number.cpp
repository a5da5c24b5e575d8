#include "core/whole_number.h"

#include <cstdint>
#include <string_view>

namespace vlnoskop {

namespace {

// Any magnitude above this is outside the 32-bit signed range whatever the
// sign; accumulating stops growing here, so a long run of digits cannot
// overflow.
constexpr std::int64_t kMagnitudeCap = std::int64_t{1} << 31 | 1;

// The value of a digit in the base, or -1.
int DigitValue(char c, int base) {
  int value = -1;
  if (c >= '0' && c <= '9') {
    value = c - '0';
  } else if (c >= 'a' && c <= 'f') {
    value = c - 'a' + 10;
  } else if (c >= 'A' && c <= 'F') {
    value = c - 'A' + 10;
  }
  return value < base ? value : -1;
}

}  // namespace

// Leading zeros do not count against any length: only the value matters.
std::int32_t ParseWholeNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;

  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  int base = 10;
  if (i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  }
  if (i == text.size()) return 0;  // no digits at all

  std::int64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    const int digit = DigitValue(text[i], base);
    if (digit < 0) return 0;  // the whole rest of the text must be digits
    magnitude = magnitude * base + digit;
    if (magnitude > kMagnitudeCap) magnitude = kMagnitudeCap;
  }
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value < INT32_MIN || value > INT32_MAX) return 0;
  return static_cast<std::int32_t>(value);
}

}  // namespace vlnoskop
