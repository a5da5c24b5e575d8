/*
 * Reads a date typed in the ISO or the dotted form and writes one in the ISO form.
 * ParseDateArgument tries IsoFields, then DottedFields; these judge only the shape and hand on
 * plain numbers in Fields. It then checks year, month and day in that order, since the narrowing
 * and the month tables need values in range. The result holds either a date or an error, a phrase
 * that DateArgument sets after the argument's name and text.
 */
#include "cli/cli_date.h"

#include <charconv>
#include <cstdint>

#include "calendar/calendar.h"
#include "platform/texts.h"

namespace vlnoskop::cli {

namespace {

// The months by number, as the messages name them.
constexpr std::string_view kMonthNames[13] = {
    {},
    EnglishKey("January"),
    EnglishKey("February"),
    EnglishKey("March"),
    EnglishKey("April"),
    EnglishKey("May"),
    EnglishKey("June"),
    EnglishKey("July"),
    EnglishKey("August"),
    EnglishKey("September"),
    EnglishKey("October"),
    EnglishKey("November"),
    EnglishKey("December"),
};

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// A run of digits at pos (moved past it), with an optional leading sign when
// signs is true; nothing when there is no digit. The value sticks at a cap
// so that no length of digits overflows.
std::optional<std::int64_t> Number(std::string_view text, std::size_t& pos, bool signs,
                                   std::size_t* digits = nullptr) {
  bool negative = false;
  std::size_t at = pos;
  if (signs && at < text.size() && (text[at] == '-' || text[at] == '+')) {
    negative = text[at] == '-';
    ++at;
  }
  const std::size_t first = at;
  std::int64_t value = 0;
  while (at < text.size() && IsDigit(text[at])) {
    // Growth stops once the value reaches 1000000, so it ends at 9999999 at most, still far
    // outside the years accepted: 1234567890 gives 1234567. The digits go on being counted.
    if (value < 1000000) value = value * 10 + (text[at] - '0');
    ++at;
  }
  // A sign without digits is no number, and pos is left where it was.
  if (at == first) return std::nullopt;
  if (digits != nullptr) *digits = at - first;
  pos = at;
  return negative ? -value : value;
}

void SkipBlanks(std::string_view text, std::size_t& pos) {
  while (pos < text.size() && text[pos] == ' ') ++pos;
}

// Wide enough for what Number returns, so a year can be refused before it is narrowed.
struct Fields {
  std::int64_t day = 0, month = 0, year = 0;
};

std::optional<Fields> IsoFields(std::string_view text) {
  std::size_t pos = 0;
  std::size_t year_digits = 0, month_digits = 0, day_digits = 0;
  const auto year = Number(text, pos, true, &year_digits);
  // The sign is not among the digits counted, so -0044 has the four needed and -044 does not.
  if (!year || year_digits < 4 || pos >= text.size() || text[pos] != '-') return std::nullopt;
  // A year from 0 to 9999 has four digits and no sign (1995, not 01995 or
  // +1995); a plus sign is only for a year beyond 9999.
  const char sign = text[0] == '+' || text[0] == '-' ? text[0] : ' ';
  if (sign == ' ' && year_digits != 4) return std::nullopt;
  if (sign == '+' && *year <= 9999) return std::nullopt;
  ++pos;
  const auto month = Number(text, pos, false, &month_digits);
  if (!month || month_digits != 2 || pos >= text.size() || text[pos] != '-') return std::nullopt;
  ++pos;
  const auto day = Number(text, pos, false, &day_digits);
  if (!day || day_digits != 2 || pos != text.size()) return std::nullopt;
  return Fields{*day, *month, *year};
}

std::optional<Fields> DottedFields(std::string_view text) {
  std::size_t pos = 0;
  SkipBlanks(text, pos);
  std::size_t digits = 0;
  const auto day = Number(text, pos, false, &digits);
  // Goes by the digits rather than the value, so 001 is refused though it is 1.
  if (!day || digits > 2) return std::nullopt;
  SkipBlanks(text, pos);
  if (pos >= text.size() || text[pos] != '.') return std::nullopt;
  ++pos;
  SkipBlanks(text, pos);
  const auto month = Number(text, pos, false, &digits);
  if (!month || digits > 2) return std::nullopt;
  SkipBlanks(text, pos);
  if (pos >= text.size() || text[pos] != '.') return std::nullopt;
  ++pos;
  SkipBlanks(text, pos);
  // Number would accept the plus; a minus stays allowed for years below 0. The year's length is
  // free: 1.3.95 means the year 95.
  if (pos < text.size() && text[pos] == '+') return std::nullopt;
  const auto year = Number(text, pos, true);
  if (!year) return std::nullopt;
  SkipBlanks(text, pos);
  if (pos != text.size()) return std::nullopt;
  return Fields{*day, *month, *year};
}

}  // namespace

ParsedDate ParseDateArgument(std::string_view text) {
  ParsedDate result;
  std::optional<Fields> fields = IsoFields(text);
  if (!fields) fields = DottedFields(text);
  if (!fields) {
    result.error = TrMessage("is not a date (write it as 1.3.1995 or 1995-03-01)");
    return result;
  }
  if (fields->year < INT16_MIN || fields->year > INT16_MAX) {
    result.error = TrMessage("has a year outside -32768..32767");
    return result;
  }
  // The month must be in range before it serves as an index into kMonthNames and kMonthLengths
  // below.
  if (fields->month < 1 || fields->month > 12) {
    result.error = Filled(TrMessage("has no month {1}"), {std::to_string(fields->month)});
    return result;
  }
  // A day of 300 would wrap to 44 in eight bits and look real; as 0 it fails.
  const CalendarDate date{
      static_cast<std::uint8_t>(fields->day < 0 || fields->day > 99 ? 0 : fields->day),
      static_cast<std::uint8_t>(fields->month), static_cast<std::int16_t>(fields->year)};
  if (!IsValidDate(date)) {
    if (fields->day < 1) {
      result.error = TrMessage("has no day 0");
    } else if (fields->month == 2 && fields->day == 29) {
      result.error = TrMessage("does not exist: 29 February comes only in years divisible by 4");
    } else {
      // 31.4.1995 ends here, with the message that April has 30 days.
      result.error = Filled(
          TrMessage("does not exist: {1} has {2} days"),
          {TrEnglish(kMonthNames[fields->month]), std::to_string(kMonthLengths[fields->month])});
      if (fields->month == 2) result.error += TrMessage(" (29 in a year divisible by 4)");
    }
    return result;
  }
  result.date = date;
  return result;
}

std::string IsoDate(const CalendarDate& date) {
  // Made in place: a listing writes one per found day.
  char text[16];
  // The longest result, such as +32767-12-31, takes 12 characters, and the length comes from at,
  // so no closing zero is needed.
  char* at = text;
  int year = date.year;
  // In an int -32768 can be negated, which 16 bits could not hold.
  if (year < 0) {
    *at++ = '-';
    year = -year;
  } else if (year > 9999) {
    *at++ = '+';
  }
  // Pads to four digits: 44 gets two zeros, and 0 gets three, as the loop stops before 1 and
  // to_chars writes the last digit.
  for (int digits = 1000; digits > 1 && year < digits; digits /= 10) *at++ = '0';
  at = std::to_chars(at, text + sizeof text, year).ptr;
  const auto two = [&at](int value) {
    *at++ = '-';
    *at++ = static_cast<char>('0' + value / 10);
    *at++ = static_cast<char>('0' + value % 10);
  };
  two(date.month);
  two(date.day);
  return std::string(text, at);
}

}  // namespace vlnoskop::cli
