// The texts of an agreement, made once for many matches. A wide search finds
// millions of matches, but the exact agreement of a candidate depends only on
// its day distance modulo the common period of the cycles, and the computed
// one differs from it only by rounding (see MatchFilter for the bound: below
// 2^25 days, 2.4e-8 in a cycle, 2.4e-6 in the mean of hundredths). Where the
// exact value of every member lies further than that from the point where
// its written form changes, the residue's text is the text of every
// candidate of that residue: made once, and the agreement is not even
// computed again. At a residue that lies nearer, and beyond 2^25 days, the
// agreement is computed and the residue's text used only where it writes
// the same, which is checked.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/agreement.h"

namespace vlnoskop::cli {

class AgreementTexts {
 public:
  // make(agreement): the text, which depends only on each member of the
  // agreement written with `decimals` decimals, rounded to nearest as
  // printf rounds (and on whether it is below 10 and below 100: the width
  // of its field).
  AgreementTexts(int decimals, std::function<std::string(const AgreementResult&)> make);

  // make(ComputeAgreement(day_distance)) (day_distance not negative), made
  // once for the residue wherever it writes alike.
  const std::string& Of(std::int64_t day_distance);

 private:
  struct Entry {
    bool made = false;
    // The value of each member's text (physical, emotional, intellectual,
    // factor) and the width of its field.
    std::array<double, 4> centers{};
    std::array<std::uint8_t, 4> widths{};
    std::string text;
  };

  bool WritesAs(const Entry& entry, const AgreementResult& agreement) const;

  int decimals_;
  double half_step_;  // a little less than half the last decimal's unit
  std::function<std::string(const AgreementResult&)> make_;
  std::vector<Entry> entries_;
  // Residues whose every candidate below 2^25 days writes alike.
  std::vector<bool> alike_;
  std::string other_;  // the text of an agreement that writes otherwise
};

}  // namespace vlnoskop::cli
