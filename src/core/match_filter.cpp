#include "core/match_filter.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "calendar/calendar.h"

namespace vlnoskop {

namespace {

// See MatchFilter for the bound these two stand for.
constexpr std::int64_t kExactDistanceLimit = std::int64_t{1} << 25;
constexpr double kMargin = 1e-7;

// The exact agreement of a cycle of the given length at remainder r of the
// day distance: 100 * |L - 2r| / L.
double TriangleAgreement(int length, int r) {
  return 100.0 * std::abs(length - 2 * r) / length;
}

bool StepwiseMatch(const MatchFilter& filter, std::int64_t day_distance) {
  return AgreementMember(ComputeAgreement(static_cast<double>(day_distance)), filter.kind) >=
         static_cast<double>(filter.minimum);
}

}  // namespace

SearchWalk StartWalk(const CalendarDate& known, const CalendarDate& start,
                     const CalendarDate& end) {
  SearchWalk walk;
  walk.known_born_after_start = IsLater(known, start);
  const CalendarDate& base = walk.known_born_after_start ? start : known;
  walk.day_distance = static_cast<std::int64_t>(
      walk.known_born_after_start ? DaysBetween(start, known) : DaysBetween(known, start));
  walk.candidates_before_known = walk.known_born_after_start ? walk.day_distance : 0;
  walk.candidate_index = 0;
  walk.end_offset = static_cast<std::int64_t>(DaysBetween(base, end));
  return walk;
}

const CalendarDate& WalkBase(const SearchWalk& walk, const CalendarDate& known,
                             const CalendarDate& start) {
  return walk.known_born_after_start ? start : known;
}

std::int64_t CandidateOffset(const SearchWalk& walk) {
  return walk.known_born_after_start ? walk.candidate_index : walk.day_distance;
}

std::int64_t LargestDistance(const SearchWalk& walk) {
  if (!walk.known_born_after_start) return walk.end_offset;
  return std::max(walk.candidates_before_known, walk.end_offset - walk.candidates_before_known);
}

// The last candidate is the search end: counted by index when the count
// starts at the search start, by distance when it starts at the known birth
// date. (">=" rather than "=": a walk that breaks its contract still ends.)
bool WalkDone(const SearchWalk& walk) {
  return (walk.known_born_after_start ? walk.candidate_index : walk.day_distance) >=
         walk.end_offset + 1;
}

void AdvanceWalk(SearchWalk& walk) {
  if (walk.candidate_index < walk.candidates_before_known) {
    --walk.day_distance;  // still before the known birth date, approaching it
  } else {
    ++walk.day_distance;
  }
  ++walk.candidate_index;
}

void AdvanceWalkBy(SearchWalk& walk, std::int64_t steps) {
  const std::int64_t down =
      std::clamp(walk.candidates_before_known - walk.candidate_index, std::int64_t{0}, steps);
  walk.day_distance += (steps - down) - down;
  walk.candidate_index += steps;
}

MatchFilter MakeMatchFilter(AgreementKind kind, int minimum, std::int64_t largest_distance) {
  constexpr int kPeriod = MatchFilter::kPeriod;
  MatchFilter filter;
  filter.kind = kind;
  filter.minimum = minimum;
  filter.decision.assign(kPeriod, MatchFilter::kAsk);
  if (largest_distance < kExactDistanceLimit) {
    // The exact value of each cycle at each of its positions.
    std::array<std::vector<double>, kCycleCount> exact;
    for (int c = 0; c < kCycleCount; ++c) {
      const int length = kCycleLengths[static_cast<std::size_t>(c)];
      for (int r = 0; r < length; ++r)
        exact[static_cast<std::size_t>(c)].push_back(TriangleAgreement(length, r));
    }
    const auto at = [&exact](Cycle cycle, std::uint32_t residue) {
      return exact[static_cast<std::size_t>(cycle)]
                  [static_cast<std::size_t>(CyclePosition(residue, cycle))];
    };
    // The factor is the mean rounded half up to hundredths: it reaches the
    // minimum exactly when the mean reaches the minimum less 0.005.
    const double threshold = filter.kind == AgreementKind::kFactor ? minimum - 0.005 : minimum;
    for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(kPeriod); ++r) {
      AgreementResult exact_result;
      exact_result.physical = at(Cycle::kPhysical, r);
      exact_result.emotional = at(Cycle::kEmotional, r);
      exact_result.intellectual = at(Cycle::kIntellectual, r);
      // The exact mean, not yet rounded: the threshold stands for the rounding.
      exact_result.factor =
          ((exact_result.physical + exact_result.emotional) + exact_result.intellectual) / 3.0;
      const double value = AgreementMember(exact_result, filter.kind);
      if (value >= threshold + kMargin) {
        filter.decision[r] = MatchFilter::kYes;
      } else if (value < threshold - kMargin) {
        filter.decision[r] = MatchFilter::kNo;
      }
    }
  }

  std::vector<bool> worth_a_look(kPeriod);
  for (int r = 0; r < kPeriod; ++r) {
    worth_a_look[static_cast<std::size_t>(r)] =
        filter.decision[static_cast<std::size_t>(r)] != MatchFilter::kNo;
  }
  filter.next_up = DaysToNextMarked(worth_a_look);
  filter.next_down = DaysToPreviousMarked(worth_a_look);
  return filter;
}

bool Matches(const MatchFilter& filter, std::int64_t day_distance) {
  switch (filter.decision[static_cast<std::size_t>(day_distance % MatchFilter::kPeriod)]) {
    case MatchFilter::kYes:
      return true;
    case MatchFilter::kNo:
      return false;
    default:
      return StepwiseMatch(filter, day_distance);
  }
}

// The walk is cut into its two runs: candidates before the known birth date,
// whose distance falls, and the rest, whose distance rises (from 0 when the
// known birth date is in the range). Within a run the distance moves by one
// per candidate, so the next candidate worth a look is as many candidates
// away as its residue is from the current one.
bool SeekMatch(const MatchFilter& filter, SearchWalk& walk) {
  constexpr std::int64_t kPeriod = MatchFilter::kPeriod;
  const std::int64_t stop = walk.end_offset + 1;
  for (;;) {
    const std::int64_t left =
        stop - (walk.known_born_after_start ? walk.candidate_index : walk.day_distance);
    if (left <= 0) return false;
    const bool falling = walk.candidate_index < walk.candidates_before_known;
    const std::int64_t run =
        falling ? std::min(left, walk.candidates_before_known - walk.candidate_index) : left;
    const auto residue = static_cast<std::size_t>(walk.day_distance % kPeriod);
    const std::uint32_t ahead_steps = falling ? filter.next_down[residue] : filter.next_up[residue];
    const std::int64_t ahead = ahead_steps;
    if (ahead_steps == kNoMarkedDay || ahead >= run) {
      AdvanceWalkBy(walk, run);
      continue;
    }
    AdvanceWalkBy(walk, ahead);
    if (Matches(filter, walk.day_distance)) return true;
    AdvanceWalk(walk);
  }
}

}  // namespace vlnoskop
