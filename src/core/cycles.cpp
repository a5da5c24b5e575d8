#include "core/cycles.h"

#include <cmath>
#include <cstddef>

namespace vlnoskop {

static_assert(KindsAt(Cycle::kPhysical, 12) == KindBit(DayKind::kCritical) &&
              KindsAt(Cycle::kPhysical, 6) == KindBit(DayKind::kPositive) &&
              KindsAt(Cycle::kPhysical, 17) == KindBit(DayKind::kNegative));
static_assert(KindsAt(Cycle::kEmotional, 14) == KindBit(DayKind::kCritical) &&
              KindsAt(Cycle::kEmotional, 7) == KindBit(DayKind::kPositive) &&
              KindsAt(Cycle::kEmotional, 21) == KindBit(DayKind::kNegative));
static_assert(KindsAt(Cycle::kIntellectual, 17) == KindBit(DayKind::kCritical) &&
              KindsAt(Cycle::kIntellectual, 8) == KindBit(DayKind::kPositive) &&
              KindsAt(Cycle::kIntellectual, 25) == KindBit(DayKind::kNegative));

std::uint32_t DayOfCommonPeriod(double day_offset) {
  // The remainder is taken in doubles, where it is exact for whole numbers,
  // so that no offset, however large, is converted to an integer type that
  // cannot hold it. A negative or non-finite offset (outside the contract)
  // is taken as 0.
  if (!(day_offset > 0) || !std::isfinite(day_offset)) return 0;
  return static_cast<std::uint32_t>(std::fmod(day_offset, kCommonPeriod));
}

namespace {

// Two rounds of the table, so that the entries near the wrap see the nearest
// marked entry of the next (or the previous) round. step is +1 to look
// forward, -1 to look backward.
std::vector<std::uint32_t> DaysToMarked(const std::vector<bool>& marked, int step) {
  const std::size_t n = marked.size();
  std::vector<std::uint32_t> distance_of(n, kNoMarkedDay);
  std::uint32_t distance = kNoMarkedDay;
  for (std::size_t i = 0; i < 2 * n; ++i) {
    // Forward distances are found walking the table backwards, and backward
    // distances walking it forwards.
    const std::size_t entry = step > 0 ? (2 * n - 1 - i) % n : i % n;
    if (marked[entry]) {
      distance = 0;
    } else if (distance != kNoMarkedDay) {
      ++distance;
    }
    distance_of[entry] = distance;
  }
  return distance_of;
}

}  // namespace

std::vector<std::uint32_t> DaysToNextMarked(const std::vector<bool>& marked) {
  return DaysToMarked(marked, +1);
}

std::vector<std::uint32_t> DaysToPreviousMarked(const std::vector<bool>& marked) {
  return DaysToMarked(marked, -1);
}

}  // namespace vlnoskop
