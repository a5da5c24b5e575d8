/*
 * Checks the two text forms of a date side by side: the padded one widens day and month to two
 * characters with a leading blank, while the year keeps its own length in both.
 */
#include "calendar/date_text.h"

#include <gtest/gtest.h>

#include <string>

namespace vlnoskop {
namespace {

TEST(DateText, PlainAndPaddedFormsOfTheSameDates) {
  const struct {
    CalendarDate date;
    std::string plain;
    std::string padded;
  } cases[] = {
      {{5, 3, 1995}, "5.3.1995", " 5. 3.1995"},
      {{12, 11, 1995}, "12.11.1995", "12.11.1995"},
      {{9, 10, 5}, "9.10.5", " 9.10.5"},
      {{10, 9, 0}, "10.9.0", "10. 9.0"},
      {{1, 1, -32768}, "1.1.-32768", " 1. 1.-32768"},
      {{0, 0, 0}, "0.0.0", " 0. 0.0"},
      {{255, 255, 32767}, "255.255.32767", "255.255.32767"},
  };
  // Neither form validates: 0.0.0 and 255.255.32767 are written out too.
  for (const auto& c : cases) {
    EXPECT_EQ(PlainDateText(c.date), c.plain) << c.plain;
    EXPECT_EQ(PaddedDateText(c.date), c.padded) << c.plain;
  }
}

}  // namespace
}  // namespace vlnoskop
