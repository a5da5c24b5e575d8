/*
 * Turns the number of days between two births into agreement percentages and writes them as a
 * boxed table. Each cycle's agreement comes from the same formula with its own half period, and
 * the factor is their rounded mean. One template lays out the table for both the screen and the
 * file, and the percent field closes the box on the right.
 */
#include "partner/agreement.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/kamenicky.h"
#include "shell/conventions.h"

namespace vlnoskop {

namespace {

// The labels of the value lines: 16 blanks and 36 characters, so that every
// value field starts in column 53.
constexpr std::string_view kPhysicalLabel =
    "                *  Zhoda vo Fyzickom        cykle : "_kam;
constexpr std::string_view kEmotionalLabel =
    "                *  Zhoda v  Citovom         cykle : "_kam;
constexpr std::string_view kIntellectualLabel =
    "                *  Zhoda v  Intelektuálnom  cykle : "_kam;
constexpr std::string_view kFactorLabel =
    "                *  Faktor  Úplnej  zhody          : "_kam;
// The sizes count bytes, so this holds because _kam yields one byte per character; as UTF-8 the á
// would make the third label 53.
static_assert(kPhysicalLabel.size() == 52 && kEmotionalLabel.size() == 52 &&
              kIntellectualLabel.size() == 52 && kFactorLabel.size() == 52);

constexpr std::string_view kTitle =
    "                   ***  VÝPOČET  VHODNOSTI  PARTNEROV  ***"_kam;

// Both destinations offer Write and WriteLn of Kamenický text.
template <typename Out>
void WriteTable(Out& out, const AgreementResult& r) {
  const std::string stars42 = Blanks(18) + Stars(42);
  const std::string stars47 = Blanks(16) + Stars(47);
  out.WriteLn(stars42);
  out.WriteLn(kTitle);
  out.WriteLn(stars42);
  out.WriteLn();
  out.WriteLn(stars47);
  out.Write(kPhysicalLabel);
  out.WriteLn(PercentFieldText(r.physical));
  out.Write(kEmotionalLabel);
  out.WriteLn(PercentFieldText(r.emotional));
  out.Write(kIntellectualLabel);
  out.WriteLn(PercentFieldText(r.intellectual));
  out.WriteLn(stars47);
  out.Write(kFactorLabel);
  out.WriteLn(PercentFieldText(r.factor));
  out.WriteLn(stars47);
}

}  // namespace

// Agreement falls from 100 to 0 over one half period and climbs back over the next. With a half
// period of 14, 0 days give 100, 7 give 50, 14 give 0, 21 give 50 and 28 give 100. The difference
// must not be negative: -7 would give 150.
double CycleAgreement(double day_difference, double half_period) {
  const double q = day_difference / half_period;
  const double n = std::trunc(q);
  double p = (q - n) * 100.0;
  // An even count of whole half periods means the agreement is falling, so the fraction is taken
  // from 100.
  if (std::trunc(n / 2.0) == n / 2.0) p = 100.0 - p;
  return p;
}

AgreementResult ComputeAgreement(double day_difference) {
  AgreementResult r;
  r.physical = CycleAgreement(day_difference, kPhysicalHalfPeriod);
  r.emotional = CycleAgreement(day_difference, kEmotionalHalfPeriod);
  r.intellectual = CycleAgreement(day_difference, kIntellectualHalfPeriod);
  // The mean of the unrounded values is rounded to two decimals: 66.666 becomes 6667.1, is cut to
  // 6667 and gives 66.67.
  r.factor = std::trunc(((r.physical + r.emotional) + r.intellectual) / 3.0 * 100.0 + 0.5) / 100.0;
  return r;
}

// Blanks pad the whole part to three places: 5 gives "  5.00", 42.5 gives " 42.50". From column 53
// the closing star then lands in column 63, below the end of the 47-star line.
std::string PercentFieldText(double value) {
  char digits[64];
  std::snprintf(digits, sizeof digits, "%.2f", value);
  std::string field = value < 10 ? "  " : value < 100 ? " " : "";
  field += digits;
  field += " %  *";
  return field;
}

void PercentField(Console& console, double value) {
  console.Screen().WriteLn(PercentFieldText(value));
}

void PercentField(ResultsFile& file, double value) {
  file.WriteLn(PercentFieldText(value));
}

void WriteAgreementTable(Console& console, const AgreementResult& result) {
  WriteTable(console.Screen(), result);
}

void WriteAgreementTable(ResultsFile& file, const AgreementResult& result) {
  WriteTable(file, result);
}

}  // namespace vlnoskop
