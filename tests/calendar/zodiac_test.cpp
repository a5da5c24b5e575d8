/*
 * Tests the zodiac sign of a day and month, and the two texts built around it. One table checks
 * the days on both sides of each change of sign, and a walk through a leap year covers the days
 * between them. The text tests then fix the label, the blanks and the result for a month that does
 * not exist. Expected names are written in UTF-8, so results are converted from Kamenicky before
 * comparing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calendar/calendar.h"
#include "calendar_test_support.h"
#include "platform/kamenicky.h"

namespace vlnoskop {
namespace {

// A missing sign becomes a text that matches no expected name, so the test fails readably instead
// of reading an empty optional.
std::string SignUtf8(int day, int month) {
  const auto sign = ZodiacSign(static_cast<std::uint8_t>(day), static_cast<std::uint8_t>(month));
  return sign ? KamToUtf8(*sign) : "(none)";
}

TEST(ZodiacSign, BoundariesOfEveryRange) {
  struct Case {
    int day;
    int month;
    const char* sign;
  };
  const std::vector<Case> cases = {
      {20, 1, "KOZOROŽEC"},  {21, 1, "VODNÁR"},     {18, 2, "VODNÁR"},   {19, 2, "RYBY"},
      {29, 2, "RYBY"},       {20, 3, "RYBY"},       {21, 3, "BARAN"},    {20, 4, "BARAN"},
      {21, 4, "BÝK"},        {20, 5, "BÝK"},        {21, 5, "BLÍŽENCI"}, {21, 6, "BLÍŽENCI"},
      {22, 6, "RAK"},        {22, 7, "RAK"},        {23, 7, "LEV"},      {23, 8, "LEV"},
      {24, 8, "PANNA"},      {23, 9, "PANNA"},      {24, 9, "VÁHY"},     {23, 10, "VÁHY"},
      {24, 10, "ŠKORPIÓN"},  {22, 11, "ŠKORPIÓN"},  {23, 11, "STRELEC"}, {21, 12, "STRELEC"},
      {22, 12, "KOZOROŽEC"}, {31, 12, "KOZOROŽEC"}, {1, 1, "KOZOROŽEC"}, {10, 5, "BÝK"},
      {10, 8, "LEV"},        {28, 8, "PANNA"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SignUtf8(c.day, c.month), c.sign) << c.day << "." << c.month;
  }
}

// Every day of a leap year has the sign whose range starts on or before it.
TEST(ZodiacSign, EveryDayOfTheYearHasItsSign) {
  struct Start {
    int day;
    int month;
    const char* sign;
  };
  // The list has 13 entries for 12 signs, because KOZOROŽEC runs over the year end and needs a
  // start on 1.1. as well as on 22.12.
  const std::vector<Start> starts = {
      {1, 1, "KOZOROŽEC"},   {21, 1, "VODNÁR"},   {19, 2, "RYBY"},      {21, 3, "BARAN"},
      {21, 4, "BÝK"},        {21, 5, "BLÍŽENCI"}, {22, 6, "RAK"},       {23, 7, "LEV"},
      {24, 8, "PANNA"},      {24, 9, "VÁHY"},     {24, 10, "ŠKORPIÓN"}, {23, 11, "STRELEC"},
      {22, 12, "KOZOROŽEC"},
  };
  std::size_t current = 0;
  for (CalendarDate d = Date(1, 1, 1992); d.year == 1992; d = test_calendar::NextDay(d)) {
    // The switch happens before the comparison, so a start day already has the new sign: on 21.1.
    // the index goes from 0 to 1. The size check stops the lookup after the last start.
    if (current + 1 < starts.size() && d.day == starts[current + 1].day &&
        d.month == starts[current + 1].month) {
      ++current;
    }
    EXPECT_EQ(SignUtf8(d.day, d.month), starts[current].sign) << ToString(d);
  }
  // An index left behind would mean that some start day was never met in the walk.
  EXPECT_EQ(current, starts.size() - 1);
}

TEST(ZodiacSign, NoSignOutsideTheMonths) {
  for (const int month : {0, 13, 255}) {
    EXPECT_FALSE(ZodiacSign(15, static_cast<std::uint8_t>(month)).has_value()) << month;
  }
}

// The tag follows a date on its line; the line stands alone, centred by an
// indent of its own for each sign.
TEST(ZodiacTexts, TheTagAfterADateAndTheLineWithItsIndent) {
  EXPECT_EQ(KamToUtf8(ZodiacTagText(15, 3)), "   Znamenie :  RYBY ");
  struct Case {
    int day;
    int month;
    int indent;
    const char* sign;
  };
  // The indent shrinks as the name grows: 31 blanks for three or four letters, 30 for five or six,
  // 29 for seven or more.
  const std::vector<Case> cases = {
      {1, 11, 29, "ŠKORPIÓN"}, {1, 12, 29, "STRELEC"}, {1, 1, 29, "KOZOROŽEC"},
      {1, 6, 29, "BLÍŽENCI"},  {1, 9, 30, "PANNA"},    {1, 2, 30, "VODNÁR"},
      {1, 4, 30, "BARAN"},     {1, 10, 31, "VÁHY"},    {10, 5, 31, "BÝK"},
      {1, 7, 31, "RAK"},       {10, 8, 31, "LEV"},     {1, 3, 31, "RYBY"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KamToUtf8(ZodiacLineText(static_cast<std::uint8_t>(c.day),
                                       static_cast<std::uint8_t>(c.month))),
              std::string(static_cast<std::size_t>(c.indent), ' ') + "Znamenie :  " + c.sign + " ")
        << c.sign;
  }
  // Without a sign the whole text is empty, with no label or indent left over.
  EXPECT_EQ(ZodiacTagText(1, 13), "");
  EXPECT_EQ(ZodiacLineText(1, 0), "");
}

}  // namespace
}  // namespace vlnoskop
