#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "calendar/calendar.h"

namespace vlnoskop {

namespace {

constexpr int kDateGroups = 3;

// Any magnitude above this is outside the 32-bit signed range whatever the
// sign; accumulating stops growing here, so no digit count can overflow it.
constexpr std::int64_t kMagnitudeCap = std::int64_t{1} << 31 | 1;

// One numeric group of a date line: an optional leading minus sign and
// decimal digits. The digits are accumulated, not kept as text, so a group
// of any length is read as the number it spells (leading zeros included)
// and cannot overrun a buffer; a magnitude beyond the 32-bit range sticks at
// kMagnitudeCap and converts to 0.
struct DateGroup {
  bool negative = false;
  bool has_digits = false;
  std::int64_t magnitude = 0;

  void AddDigit(int digit) {
    has_digits = true;
    magnitude = magnitude * 10 + digit;
    if (magnitude > kMagnitudeCap) magnitude = kMagnitudeCap;
  }

  // The 32-bit signed value; a lone "-", a missing group and a number
  // outside the range all give 0.
  std::int32_t Value() const {
    if (!has_digits) return 0;
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX) return 0;
    return static_cast<std::int32_t>(value);
  }
};

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

CalendarDate ParseDateLine(std::string_view line) {
  std::array<DateGroup, kDateGroups> groups{};
  int opened = 0;  // groups opened so far; groups after the third are read but not kept
  bool open = false;
  DateGroup ignored;  // stands in for the fourth and later groups
  DateGroup* current = nullptr;

  for (const char c : line) {
    if (IsDigit(c) || c == '-') {
      if (!open) {
        current = opened < kDateGroups ? &groups[static_cast<std::size_t>(opened)] : &ignored;
        *current = DateGroup{};
        ++opened;
        open = true;
        if (c == '-') {
          current->negative = true;
          continue;
        }
      } else if (c == '-') {
        continue;  // a minus sign survives only as a group's first character
      }
      current->AddDigit(c - '0');
    } else {
      open = false;  // any other character closes the open group, if any
    }
  }

  CalendarDate date;
  // Day and month keep the low 8 bits, the year the low 16 bits as a signed
  // value: the conversions to the narrower unsigned types are modulo 2^n.
  date.day = static_cast<std::uint8_t>(groups[0].Value());
  date.month = static_cast<std::uint8_t>(groups[1].Value());
  date.year = static_cast<std::int16_t>(static_cast<std::uint16_t>(groups[2].Value()));
  return date;
}

bool IsValidDate(const CalendarDate& date) {
  if (date.month >= 1 && date.month <= 12 && date.day >= 1 &&
      date.day <= kMonthLengths[date.month]) {
    return true;
  }
  return date.day == 29 && date.month == 2 && date.year % 4 == 0;
}

}  // namespace vlnoskop
