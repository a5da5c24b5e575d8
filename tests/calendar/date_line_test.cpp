#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calendar/calendar.h"
#include "calendar_test_support.h"

namespace vlnoskop {
namespace {

struct LineCase {
  std::string line;
  CalendarDate expected;
};

TEST(ParseDateLine, SplitsGroupsAndConverts) {
  const std::vector<LineCase> cases = {
      {"24.12.1990", Date(24, 12, 1990)},
      {"24/12/1990", Date(24, 12, 1990)},
      {"24 12 1990", Date(24, 12, 1990)},
      {"24..12..1990.", Date(24, 12, 1990)},
      {"..24.12.1990", Date(24, 12, 1990)},
      {"24a12b1990", Date(24, 12, 1990)},
      {"", Date(0, 0, 0)},
      {" . / ", Date(0, 0, 0)},
      {"5.3", Date(5, 3, 0)},
      {"5", Date(5, 0, 0)},
      {"1.2.3.4.5", Date(1, 2, 3)},  // groups after the third are not used
      // A minus sign survives only as the first character of a group.
      {"24-12-1990", Date(134, 0, 0)},  // 24121990 mod 256
      {"1-2.3.1990", Date(12, 3, 1990)},
      {"5.3.-44", Date(5, 3, -44)},
      {"--5.3.1990", Date(251, 3, 1990)},  // -5 mod 256
      {"5-.3.1990", Date(5, 3, 1990)},
      {"-.3.1990", Date(0, 3, 1990)},  // a lone minus sign is 0
      {"- 3 1990", Date(0, 3, 1990)},
      // Day and month keep the low 8 bits, the year the low 16 bits signed.
      {"300.1.1990", Date(44, 1, 1990)},
      {"257.1.1990", Date(1, 1, 1990)},
      {"1.268.1990", Date(1, 12, 1990)},
      {"1.1.70000", Date(1, 1, 4464)},
      {"1.1.32768", Date(1, 1, -32768)},
      {"1.1.-32769", Date(1, 1, 32767)},
      {"1.1.65535", Date(1, 1, -1)},
      {"-1.-1.-1", Date(255, 255, -1)},
      // Ten digits and beyond: the whole group counts, and a value outside
      // the 32-bit signed range gives 0.
      {"1234567890.1.1990", Date(210, 1, 1990)},  // 0x499602D2
      {"2147483647.1.1990", Date(255, 1, 1990)},
      {"2147483648.1.1990", Date(0, 1, 1990)},
      {"12345678901.1.1990", Date(0, 1, 1990)},
      {"-2147483647.1.1990", Date(1, 1, 1990)},  // 0x80000001
      {"-2147483649.1.1990", Date(0, 1, 1990)},
      {"00000000000024.12.1990", Date(24, 12, 1990)},
      {"1.1.000000000000001990", Date(1, 1, 1990)},
      {"1.1." + std::string(90, '9'), Date(1, 1, 0)},
      // Control characters and the bytes of special keys separate groups;
      // a scan code that is a digit byte is a digit.
      {std::string("24\0H12.1990", 11), Date(24, 12, 1990)},
      {std::string("1\00012.1990", 9), Date(1, 12, 1990)},
      {"5\0013\t1990", Date(5, 3, 1990)},
  };
  for (const LineCase& c : cases) {
    EXPECT_EQ(ParseDateLine(c.line), c.expected) << "line \"" << c.line << '"';
  }
}

TEST(IsValidDate, MonthLengthsAndLeapDayWithoutCenturyRule) {
  struct Case {
    CalendarDate date;
    bool valid;
  };
  const std::vector<Case> cases = {
      {Date(31, 1, 1990), true},   {Date(29, 2, 1992), true},   {Date(29, 2, 1900), true},
      {Date(29, 2, 2100), true},   {Date(29, 2, 0), true},      {Date(29, 2, -4), true},
      {Date(29, 2, -32768), true}, {Date(28, 2, 1990), true},   {Date(30, 4, 1990), true},
      {Date(31, 12, 1990), true},  {Date(1, 1, -32768), true},  {Date(31, 12, 32767), true},
      {Date(5, 3, -44), true},     {Date(0, 1, 1990), false},   {Date(29, 2, 1990), false},
      {Date(29, 2, -2), false},    {Date(29, 2, 32767), false}, {Date(30, 2, 1992), false},
      {Date(31, 4, 1990), false},  {Date(1, 13, 1990), false},  {Date(1, 0, 1990), false},
      {Date(0, 0, 0), false},      {Date(32, 1, 1990), false},  {Date(134, 0, 0), false},
      {Date(44, 1, 1990), false},  {Date(255, 255, -1), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsValidDate(c.date), c.valid) << ToString(c.date);
  }
}

}  // namespace
}  // namespace vlnoskop
