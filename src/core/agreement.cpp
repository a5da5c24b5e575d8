/*
 * Turns a day distance into three cycle percentages and their rounded mean, lets callers pick one
 * of the four by kind, maps kinds to letters and back, and formats a percentage for printing.
 */
#include "core/agreement.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace vlnoskop {

double CycleAgreement(double day_difference, double half_period) {
  const double q = day_difference / half_period;
  const double n = std::trunc(q);
  double p = (q - n) * 100.0;
  // An even n means the wave is falling from 100, so the fraction is mirrored: 30 days in the
  // 23-day cycle give q = 2.609, n = 2, p = 60.87 and so 39.13.
  if (std::trunc(n / 2.0) == n / 2.0) p = 100.0 - p;
  return p;
}

AgreementResult ComputeAgreement(double day_difference) {
  AgreementResult r;
  r.physical = CycleAgreement(day_difference, kPhysicalHalfPeriod);
  r.emotional = CycleAgreement(day_difference, kEmotionalHalfPeriod);
  r.intellectual = CycleAgreement(day_difference, kIntellectualHalfPeriod);
  // Truncating after adding 0.5 rounds half up only for values that are not negative: a mean of
  // 39.126 becomes 3913.1, then 3913, then 39.13.
  r.factor = std::trunc(((r.physical + r.emotional) + r.intellectual) / 3.0 * 100.0 + 0.5) / 100.0;
  return r;
}

double AgreementMember(const AgreementResult& result, AgreementKind kind) {
  switch (kind) {
    case AgreementKind::kEmotional:
      return result.emotional;
    case AgreementKind::kIntellectual:
      return result.intellectual;
    case AgreementKind::kPhysical:
      return result.physical;
    case AgreementKind::kFactor:
      break;
  }
  // Also reached by a value outside the enumeration, which therefore reads as the factor.
  return result.factor;
}

std::optional<AgreementKind> AgreementKindOfLetter(char letter) {
  switch (letter) {
    case 'a':
    case 'A':
      return AgreementKind::kEmotional;
    case 'b':
    case 'B':
      return AgreementKind::kIntellectual;
    case 'c':
    case 'C':
      return AgreementKind::kPhysical;
    case 'd':
    case 'D':
      return AgreementKind::kFactor;
    default:
      return std::nullopt;
  }
}

char AgreementKindLetter(AgreementKind kind) {
  switch (kind) {
    case AgreementKind::kEmotional:
      return 'A';
    case AgreementKind::kIntellectual:
      return 'B';
    case AgreementKind::kPhysical:
      return 'C';
    case AgreementKind::kFactor:
      break;
  }
  return 'D';
}

std::string PercentFieldText(double value) {
  char digits[64];
  std::snprintf(digits, sizeof digits, "%.2f", value);
  std::string field = value < 10 ? "  " : value < 100 ? " " : "";
  field += digits;
  field += " %  *";
  return field;
}

}  // namespace vlnoskop
