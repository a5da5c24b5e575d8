// How closely two people's cycles agree, from the number of days between
// their birth dates.
#pragma once

#include <optional>
#include <string>

#include "core/cycles.h"

namespace vlnoskop {

// Percentages 0..100. The three cycle agreements keep full precision; the
// factor is already rounded to hundredths.
struct AgreementResult {
  double physical = 0;
  double emotional = 0;
  double intellectual = 0;
  double factor = 0;
};

// Which member of the result decides a match in the partner search.
enum class AgreementKind { kEmotional, kIntellectual, kPhysical, kFactor };

double AgreementMember(const AgreementResult& result, AgreementKind kind);

// The kind's letter where it is read and written (the search's question, the
// command line's option): A the emotional, B the intellectual, C the
// physical agreement, D the full-agreement factor; the letters do not follow
// the order of the printed table. A letter is read in either case; anything
// else is no kind.
std::optional<AgreementKind> AgreementKindOfLetter(char letter);
char AgreementKindLetter(AgreementKind kind);

// Half of each cycle's length, in days (11.5, 14 and 16.5), exact in a
// double.
inline constexpr double kPhysicalHalfPeriod = kPhysicalCycle / 2.0;
inline constexpr double kEmotionalHalfPeriod = kEmotionalCycle / 2.0;
inline constexpr double kIntellectualHalfPeriod = kIntellectualCycle / 2.0;

// One cycle's agreement for a day difference d >= 0: a triangle wave that is
// 100 at every whole cycle and 0 at every odd half-period. Computed in the
// steps q = d / h, n = Trunc(q), p = (q - n) * 100, mirrored to 100 - p when
// n is even, so that every caller gets bit-for-bit the same value.
double CycleAgreement(double day_difference, double half_period);

// The three cycle agreements and the full-agreement factor, the mean of the
// three rounded half up to hundredths. day_difference must not be negative.
AgreementResult ComputeAgreement(double day_difference);

// The value in fixed point with two decimals in a six-character field (two
// leading blanks below 10, one below 100), then " %  *".
std::string PercentFieldText(double value);

}  // namespace vlnoskop
