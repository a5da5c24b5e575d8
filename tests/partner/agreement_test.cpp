/*
 * Pins down the agreement arithmetic and the text made from it. ComputeAgreement turns a day
 * difference into three cycle percentages and a factor, and the tests compare these with a fixed
 * table, with exact values at whole and half cycles, and with an independently computed triangle
 * wave. PercentFieldText, PercentField and WriteAgreementTable are then checked for padding, line
 * ends and cursor position, on a scripted screen and in a results file held in memory.
 */
#include "partner/agreement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "partner_test_support.h"
#include "platform/scripted_console.h"

namespace vlnoskop {
namespace {

using partner_test::AgreementTableText;
using partner_test::FileBytes;
using partner_test::Lines;
using testing::BytesOf;
using partner_test::ScreenRows;
using partner_test::TrimmedAll;

// One day difference with its numeric results and the six-character fields expected from
// PercentFieldText; the " %  *" that follows the number is added in the test.
struct AgreementCase {
  double days;
  double physical, emotional, intellectual, factor;  // to hundredths
  const char* physical_field;
  const char* emotional_field;
  const char* intellectual_field;
  const char* factor_field;
};

// For 15 days the cycles of 23, 28 and 33 days give |23 - 30| / 23 = 30.43 %, |28 - 30| / 28 =
// 7.14 % and |33 - 30| / 33 = 9.09 %, and their mean is 15.56. 21252 is 23 * 28 * 33, so the three
// cycles are back at 100 there; half of it, 10626, is 379.5 cycles of 28 days, which puts the
// emotional value at 0.
const AgreementCase kCases[] = {
    {0, 100.00, 100.00, 100.00, 100.00, "100.00", "100.00", "100.00", "100.00"},
    {1, 91.30, 92.86, 93.94, 92.70, " 91.30", " 92.86", " 93.94", " 92.70"},
    {14, 21.74, 0.00, 15.15, 12.30, " 21.74", "  0.00", " 15.15", " 12.30"},
    {15, 30.43, 7.14, 9.09, 15.56, " 30.43", "  7.14", "  9.09", " 15.56"},
    {23, 100.00, 64.29, 39.39, 67.89, "100.00", " 64.29", " 39.39", " 67.89"},
    {100, 30.43, 14.29, 93.94, 46.22, " 30.43", " 14.29", " 93.94", " 46.22"},
    {10626, 100.00, 0.00, 100.00, 66.67, "100.00", "  0.00", "100.00", " 66.67"},
    {21252, 100.00, 100.00, 100.00, 100.00, "100.00", "100.00", "100.00", "100.00"},
};

TEST(ComputeAgreement, KnownDayDifferencesGiveTheirPercentagesAndPrintedFields) {
  for (const AgreementCase& c : kCases) {
    const AgreementResult r = ComputeAgreement(c.days);
    EXPECT_NEAR(r.physical, c.physical, 0.005) << "D = " << c.days;
    EXPECT_NEAR(r.emotional, c.emotional, 0.005) << "D = " << c.days;
    EXPECT_NEAR(r.intellectual, c.intellectual, 0.005) << "D = " << c.days;
    EXPECT_NEAR(r.factor, c.factor, 1e-9) << "the factor is rounded to hundredths, D = " << c.days;
    EXPECT_EQ(PercentFieldText(r.physical), std::string(c.physical_field) + " %  *") << c.days;
    EXPECT_EQ(PercentFieldText(r.emotional), std::string(c.emotional_field) + " %  *") << c.days;
    EXPECT_EQ(PercentFieldText(r.intellectual), std::string(c.intellectual_field) + " %  *")
        << c.days;
    EXPECT_EQ(PercentFieldText(r.factor), std::string(c.factor_field) + " %  *") << c.days;
  }
}

TEST(ComputeAgreement, WholeCyclesAreExactlyHundredAndOddHalfPeriodsExactlyZero) {
  // Compared with EXPECT_EQ, so rounding noise at these points would fail. Zero is tested for the
  // emotional cycle alone: its half, 14, is a whole number of days, while 23 and 33 are odd and
  // whole days never reach their middle.
  for (int k = 0; k < 2000; ++k) {
    EXPECT_EQ(ComputeAgreement(23.0 * k).physical, 100.0) << k;
    EXPECT_EQ(ComputeAgreement(28.0 * k).emotional, 100.0) << k;
    EXPECT_EQ(ComputeAgreement(33.0 * k).intellectual, 100.0) << k;
    EXPECT_EQ(ComputeAgreement(14.0 * (2 * k + 1)).emotional, 0.0) << k;
  }
  EXPECT_EQ(ComputeAgreement(21252.0 * 1000).factor, 100.0);
}

TEST(ComputeAgreement, StepwiseValuesFollowTheTriangleWaveUpToRounding) {
  // 100 * |L - 2r| / L with r the remainder of D by the cycle length L.
  auto triangle = [](long d, int length) {
    return 100.0 * std::abs(length - 2 * static_cast<int>(d % length)) / length;
  };
  // Several starts sit just before the middle of a cycle (11, 13, 16), where the wave turns, and
  // 70 consecutive days cover each of the three cycles at least twice.
  for (long d : {0L, 1L, 11L, 12L, 13L, 16L, 17L, 1000L, 123456L, 9999999L, 23936999L}) {
    for (long step = 0; step < 70; ++step) {
      const long day = d + step;
      const AgreementResult r = ComputeAgreement(static_cast<double>(day));
      EXPECT_NEAR(r.physical, triangle(day, 23), 1e-7) << day;
      EXPECT_NEAR(r.emotional, triangle(day, 28), 1e-7) << day;
      EXPECT_NEAR(r.intellectual, triangle(day, 33), 1e-7) << day;
      // The expected factor is rounded half up from the returned, unrounded cycle values;
      // averaging values already cut to hundredths could shift the last digit.
      const double mean = (r.physical + r.emotional + r.intellectual) / 3.0;
      EXPECT_NEAR(r.factor, std::floor(mean * 100.0 + 0.5) / 100.0, 1e-9) << day;
    }
  }
}

TEST(PercentFieldText, BlanksBeforeTheNumberFillSixCharacters) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.0, "  0.00 %  *"},   {9.994, "  9.99 %  *"},     {5.0, "  5.00 %  *"},
      {10.0, " 10.00 %  *"},  {63.5, " 63.50 %  *"},      {99.99, " 99.99 %  *"},
      {100.0, "100.00 %  *"}, {56.521739, " 56.52 %  *"}, {69.69697, " 69.70 %  *"},
  };
  for (const auto& c : cases) EXPECT_EQ(PercentFieldText(c.value), c.text) << c.value;
}

TEST(WriteAgreementTable, ElevenLinesOnTheScreenWithValuesInColumn53) {
  ScriptedConsole console;
  console.Screen().GotoXY(1, 9);
  WriteAgreementTable(console, ComputeAgreement(15));
  EXPECT_EQ(ScreenRows(console.Screen(), 9, 19),
            TrimmedAll(AgreementTableText(" 30.43", "  7.14", "  9.09", " 15.56")))
      << console.Screen().Dump();
  EXPECT_EQ(console.Screen().WhereY(), 20) << "the last line is ended too";
  EXPECT_EQ(console.Screen().WhereX(), 1);
  for (int row : {14, 15, 16, 18}) {
    const std::string bytes = console.Screen().RowBytes(row);
    EXPECT_EQ(bytes.substr(52, 11).find('%'), 7u) << "row " << row;
    EXPECT_EQ(bytes[62], '*') << "row " << row;
    EXPECT_EQ(bytes.find_last_not_of(' '), 62u) << "63 characters, row " << row;
  }
}

TEST(AgreementFile, TableAndFieldLinesAreKamenickyWithCrLf) {
  MemoryFiles files;
  ResultsFile file;
  file.Create(files, "table.txt");
  WriteAgreementTable(file, ComputeAgreement(1));
  PercentField(file, 100.0);
  file.Close();
  EXPECT_EQ(BytesOf(files, "table.txt"),
            FileBytes(Lines(AgreementTableText(" 91.30", " 92.86", " 93.94", " 92.70")) +
                      "100.00 %  *\n"));
}

TEST(PercentField, WritesTheFieldAndEndsTheLine) {
  ScriptedConsole console;
  // The field brings no indentation of its own: the 52 blanks expected below come from starting at
  // column 53.
  console.Screen().GotoXY(53, 3);
  PercentField(console, 7.14);
  EXPECT_EQ(console.Screen().RowText(3), std::string(52, ' ') + "  7.14 %  *");
  EXPECT_EQ(console.Screen().WhereY(), 4);
  EXPECT_EQ(console.Screen().WhereX(), 1);
}

}  // namespace
}  // namespace vlnoskop
