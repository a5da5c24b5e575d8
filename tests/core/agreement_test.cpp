/*
 * Checks the percentages that ComputeAgreement derives from a difference in days, and the text
 * that PercentFieldText prints for them. A table of known differences runs each result through
 * both functions. Further tests demand exact values at the peaks and zeros of the cycles, and
 * compare runs of consecutive days with a triangle wave worked out from integer remainders. The
 * factor is held to the mean of the three cycle values, rounded to hundredths.
 */
#include "core/agreement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace vlnoskop {
namespace {

// The field strings hold just the six-character number; the test appends the common " %  *" ending
// before comparing.
struct AgreementCase {
  double days;
  double physical, emotional, intellectual, factor;  // to hundredths
  const char* physical_field;
  const char* emotional_field;
  const char* intellectual_field;
  const char* factor_field;
};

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
    // Half a hundredth is allowed because the table holds two decimals while the cycle values are
    // not rounded: one day gives 100 * 21 / 23 = 91.304..., listed as 91.30.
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
  for (int k = 0; k < 2000; ++k) {
    EXPECT_EQ(ComputeAgreement(23.0 * k).physical, 100.0) << k;
    EXPECT_EQ(ComputeAgreement(28.0 * k).emotional, 100.0) << k;
    EXPECT_EQ(ComputeAgreement(33.0 * k).intellectual, 100.0) << k;
    // An odd multiple of 14 leaves remainder 14 by 28, and |28 - 2 * 14| is 0. The lengths 23 and
    // 33 are odd, so those cycles never reach zero on a whole day.
    EXPECT_EQ(ComputeAgreement(14.0 * (2 * k + 1)).emotional, 0.0) << k;
  }
  EXPECT_EQ(ComputeAgreement(21252.0 * 1000).factor, 100.0);
}

TEST(ComputeAgreement, StepwiseValuesFollowTheTriangleWaveUpToRounding) {
  // 100 * |L - 2r| / L with r the remainder of D by the cycle length L.
  auto triangle = [](long d, int length) {
    // The remainder is taken before narrowing to int, so a large d cannot overflow. For d = 15 and
    // length 23 this is 100 * |23 - 30| / 23 = 30.43.
    return 100.0 * std::abs(length - 2 * static_cast<int>(d % length)) / length;
  };
  for (long d : {0L, 1L, 11L, 12L, 13L, 16L, 17L, 1000L, 123456L, 9999999L, 23936999L}) {
    // Seventy consecutive days take even the 33-day cycle through two full turns.
    for (long step = 0; step < 70; ++step) {
      const long day = d + step;
      const AgreementResult r = ComputeAgreement(static_cast<double>(day));
      EXPECT_NEAR(r.physical, triangle(day, 23), 1e-7) << day;
      EXPECT_NEAR(r.emotional, triangle(day, 28), 1e-7) << day;
      EXPECT_NEAR(r.intellectual, triangle(day, 33), 1e-7) << day;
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
  // Values are rounded, not cut, to two decimals: 69.69697 prints as 69.70, while 9.994 stays at
  // 9.99 and keeps two leading blanks.
  for (const auto& c : cases) EXPECT_EQ(PercentFieldText(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace vlnoskop
