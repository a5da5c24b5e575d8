#include "cli/agreement_texts.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/cycles.h"

namespace vlnoskop::cli {

namespace {

std::array<double, 4> Members(const AgreementResult& a) {
  return {a.physical, a.emotional, a.intellectual, a.factor};
}

std::uint8_t Width(double value) {
  return static_cast<std::uint8_t>((value < 10) + (value < 100));
}

// The distances below which the rounding bound holds.
constexpr std::int64_t kBoundedDistance = std::int64_t{1} << 25;

// Whether the exact agreement at the residue lies safely away from every
// point where a member's written form changes. A cycle's exact value is
// 100 a / L (a = |L - 2 (r mod L)|): with N = 100 a 10^decimals, its last
// decimal turns between N mod L = L/2 and its neighbours, and the distance
// from there is |2 (N mod L) - L| / (2 L) units of the last decimal; it must
// exceed 5e-8 (twice the bound) in value. The factor is the mean rounded to
// hundredths: its hundredths 10^4 S / 63756 (S = 924 a1 + 759 a2 + 644 a3,
// the mean over the common denominator 3 * 21252) turn at a half, and lie at
// least 1 / 127512 = 7.8e-6 from it unless exactly on it, three times the
// bound of the hundredths. The widths (below 10, below 100) follow: no
// cycle's exact value lies within 0.7 of 10, only 100 itself reaches 100
// (exactly, at r = 0), and the factor's width follows its hundredths.
bool WritesAlike(std::uint32_t residue, int decimals) {
  const double unit = std::pow(10.0, decimals);
  std::int64_t sum = 0;
  for (std::size_t c = 0; c < kCycleLengths.size(); ++c) {
    const std::int64_t length = kCycleLengths[c];
    const std::int64_t a = std::abs(length - 2 * static_cast<std::int64_t>(residue % length));
    sum += a * (kCommonPeriod / length);
    const auto n = static_cast<std::int64_t>(100 * a * static_cast<std::int64_t>(unit));
    const std::int64_t from_turn = std::abs(2 * (n % length) - length);
    if (!(static_cast<double>(from_turn) / (2.0 * static_cast<double>(length)) / unit > 5e-8))
      return false;
  }
  constexpr std::int64_t kMeanDenominator = 3 * static_cast<std::int64_t>(kCommonPeriod);
  return (10000 * sum) % kMeanDenominator * 2 != kMeanDenominator;
}

}  // namespace

AgreementTexts::AgreementTexts(int decimals,
                               std::function<std::string(const AgreementResult&)> make)
    : decimals_(decimals),
      // Two values nearer each other than half a unit of the last decimal,
      // less a margin far above the error of the subtraction, round alike
      // when one of them is the exact value of a text.
      half_step_(0.49 * std::pow(10.0, -decimals)),
      make_(std::move(make)),
      entries_(static_cast<std::size_t>(kCommonPeriod)),
      alike_(static_cast<std::size_t>(kCommonPeriod)) {
  for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(kCommonPeriod); ++r)
    alike_[r] = WritesAlike(r, decimals);
}

bool AgreementTexts::WritesAs(const Entry& entry, const AgreementResult& agreement) const {
  const std::array<double, 4> values = Members(agreement);
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (!(std::abs(values[i] - entry.centers[i]) < half_step_)) return false;
    if (Width(values[i]) != entry.widths[i]) return false;
  }
  return true;
}

const std::string& AgreementTexts::Of(std::int64_t day_distance) {
  const auto residue = static_cast<std::size_t>(day_distance % kCommonPeriod);
  Entry& entry = entries_[residue];
  const bool bounded = day_distance < kBoundedDistance;
  if (bounded && entry.made && alike_[residue]) return entry.text;
  const AgreementResult agreement = ComputeAgreement(static_cast<double>(day_distance));
  if (entry.made && WritesAs(entry, agreement)) return entry.text;
  if (entry.made || !bounded) {
    other_ = make_(agreement);
    return other_;
  }
  // The residue's text, made from a candidate within the bound.
  const std::array<double, 4> values = Members(agreement);
  for (std::size_t i = 0; i < values.size(); ++i) {
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.*f", decimals_, values[i]);
    entry.centers[i] = std::strtod(digits, nullptr);
    entry.widths[i] = Width(values[i]);
  }
  entry.text = make_(agreement);
  entry.made = true;
  return entry.text;
}

}  // namespace vlnoskop::cli
