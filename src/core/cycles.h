// The three biorhythm cycles, the one place their lengths are written: the
// common period they share, where a day stands in each cycle and which kind
// of day that position is, and the walk from a day to the next marked one on
// a table that repeats with the common period.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace vlnoskop {

// The cycles, always taken in this order.
enum class Cycle : std::uint8_t { kPhysical, kEmotional, kIntellectual };
inline constexpr int kCycleCount = 3;

// Cycle lengths in days.
inline constexpr std::array<int, kCycleCount> kCycleLengths = {23, 28, 33};

constexpr int CycleLength(Cycle cycle) {
  return kCycleLengths[static_cast<std::size_t>(cycle)];
}
inline constexpr int kPhysicalCycle = CycleLength(Cycle::kPhysical);
inline constexpr int kEmotionalCycle = CycleLength(Cycle::kEmotional);
inline constexpr int kIntellectualCycle = CycleLength(Cycle::kIntellectual);

// The three cycles repeat together every 23 x 28 x 33 = 21,252 days (the
// lengths share no factor, so no shorter period exists).
inline constexpr int kCommonPeriod = kPhysicalCycle * kEmotionalCycle * kIntellectualCycle;

// The day offset's place in the common period (day offset modulo
// kCommonPeriod); 0 for an offset outside the contract (negative or not
// finite).
std::uint32_t DayOfCommonPeriod(double day_offset);

// The day's position in one cycle, 0 .. length - 1. The common period is a
// multiple of every length, so the day of the period gives it exactly.
constexpr int CyclePosition(std::uint32_t day_of_period, Cycle cycle) {
  return static_cast<int>(day_of_period % static_cast<std::uint32_t>(CycleLength(cycle)));
}

enum class DayKind : std::uint8_t { kCritical, kPositive, kNegative };

// A set of kinds as bits, 1 << kind.
using KindSet = std::uint8_t;
constexpr KindSet KindBit(DayKind kind) {
  return static_cast<KindSet>(1u << static_cast<unsigned>(kind));
}

// The kinds marked at a position of a cycle: a critical day at the start of
// the cycle and at the whole day nearest to half of it (halves rounded up),
// the positive day nearest to a quarter, the negative day nearest to three
// quarters. For the 23-day cycle: critical 0 and 12, positive 6, negative 17.
constexpr KindSet KindsAt(Cycle cycle, int position) {
  const int length = CycleLength(cycle);
  if (position == 0 || position == (length + 1) / 2) return KindBit(DayKind::kCritical);
  if (position == (length + 2) / 4) return KindBit(DayKind::kPositive);
  if (position == (3 * length + 2) / 4) return KindBit(DayKind::kNegative);
  return 0;
}

// The walk to the next marked day on a cyclic table (a table of one entry
// per day that repeats after its last entry, such as one of the common
// period). For each entry, how many steps forward (or backward) the nearest
// marked entry lies, itself included (0 when it is marked); kNoMarkedDay when
// nothing in the table is marked.
inline constexpr std::uint32_t kNoMarkedDay = UINT32_MAX;
std::vector<std::uint32_t> DaysToNextMarked(const std::vector<bool>& marked);
std::vector<std::uint32_t> DaysToPreviousMarked(const std::vector<bool>& marked);

}  // namespace vlnoskop
