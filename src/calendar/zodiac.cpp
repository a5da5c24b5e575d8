/*
 * Finds the zodiac sign of a day and month and words it for the screen. The public functions share
 * one table lookup, and the two text layouts differ only in what precedes the label. The table
 * holds Slovak keys, and Tr is applied to a name only when it is asked for.
 */
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "calendar/calendar.h"
#include "platform/kamenicky.h"
#include "platform/texts.h"

namespace vlnoskop {

namespace {

// Both end days belong to the sign, and a range covers the end of one month and the start of the
// next.
struct ZodiacRange {
  std::string_view name;  // Kamenický
  std::uint8_t first_day;
  std::uint8_t first_month;
  std::uint8_t last_day;
  std::uint8_t last_month;
  int line_indent;  // leading blanks of the centred line
};

// Tested in this order; the ranges do not overlap, so the order only
// matters for how quickly a sign is found.
constexpr std::array<ZodiacRange, 12> kZodiac = {{
    {TextKey("VÁHY"_kam), 24, 9, 23, 10, 31},
    {TextKey("ŠKORPIÓN"_kam), 24, 10, 22, 11, 29},
    {TextKey("STRELEC"_kam), 23, 11, 21, 12, 29},
    {TextKey("KOZOROŽEC"_kam), 22, 12, 20, 1, 29},
    {TextKey("BÝK"_kam), 21, 4, 20, 5, 31},
    {TextKey("BLÍŽENCI"_kam), 21, 5, 21, 6, 29},
    {TextKey("RAK"_kam), 22, 6, 22, 7, 31},
    {TextKey("LEV"_kam), 23, 7, 23, 8, 31},
    {TextKey("PANNA"_kam), 24, 8, 23, 9, 30},
    {TextKey("VODNÁR"_kam), 21, 1, 18, 2, 30},
    {TextKey("RYBY"_kam), 19, 2, 20, 3, 31},
    {TextKey("BARAN"_kam), 21, 3, 20, 4, 30},
}};

const ZodiacRange* FindZodiac(std::uint8_t day, std::uint8_t month) {
  for (const ZodiacRange& z : kZodiac) {
    // Each half is tested against its own month, so a range over New Year needs no special case: 5
    // January fails 22 December but passes day <= 20 in month 1. The day is not validated, so 31
    // February gives RYBY; a month outside 1 to 12 matches nothing.
    if ((day >= z.first_day && month == z.first_month) ||
        (day <= z.last_day && month == z.last_month)) {
      return &z;
    }
  }
  return nullptr;
}

std::string TagText(const ZodiacRange& z) {
  std::string text(TrField("   Znamenie :  "_kam));
  text += Tr(z.name);
  text += ' ';
  return text;
}

std::string LineText(const ZodiacRange& z) {
  // The indent is fixed per sign, so a translated name of another length does not shift the line's
  // start.
  std::string text(static_cast<std::size_t>(z.line_indent), ' ');
  text += TrField("Znamenie :  "_kam);
  text += Tr(z.name);
  text += ' ';
  return text;
}

}  // namespace

std::optional<std::string_view> ZodiacSign(std::uint8_t day, std::uint8_t month) {
  if (const ZodiacRange* z = FindZodiac(day, month)) return Tr(z->name);
  return std::nullopt;
}

std::string ZodiacTagText(std::uint8_t day, std::uint8_t month) {
  const ZodiacRange* z = FindZodiac(day, month);
  return z == nullptr ? std::string() : TagText(*z);
}

std::string ZodiacLineText(std::uint8_t day, std::uint8_t month) {
  const ZodiacRange* z = FindZodiac(day, month);
  return z == nullptr ? std::string() : LineText(*z);
}

}  // namespace vlnoskop
