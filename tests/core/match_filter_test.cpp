#include "core/match_filter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <vector>

#include "calendar/calendar.h"
#include "calendar/calendar_test_support.h"

namespace vlnoskop {
namespace {

// The distance of a candidate from the known birth date, from the calendar
// alone.
std::int64_t DistanceOf(const CalendarDate& candidate, const CalendarDate& known) {
  return static_cast<std::int64_t>(IsLater(known, candidate) ? DaysBetween(candidate, known)
                                                             : DaysBetween(known, candidate));
}

TEST(SearchWalk, EveryCandidateCarriesItsDistanceFromTheKnownBirthDate) {
  const struct {
    CalendarDate known, start, end;
  } cases[] = {
      {{15, 1, 2000}, {1, 1, 2000}, {31, 1, 2000}},   // known inside the range
      {{1, 3, 2000}, {1, 1, 2000}, {31, 1, 2000}},    // known after the end
      {{1, 3, 1999}, {1, 1, 2000}, {31, 1, 2000}},    // known before the start
      {{1, 1, 2000}, {1, 1, 2000}, {10, 1, 2000}},    // known on the start
      {{10, 1, 2000}, {1, 1, 2000}, {10, 1, 2000}},   // known on the end
      {{5, 5, 2000}, {5, 5, 2000}, {5, 5, 2000}},     // one candidate
      {{29, 2, 1996}, {20, 2, 1996}, {10, 3, 1996}},  // across a leap day
  };
  for (const auto& c : cases) {
    SearchWalk walk = StartWalk(c.known, c.start, c.end);
    std::int64_t index = 0;
    for (CalendarDate candidate = c.start;; ++index) {
      ASSERT_FALSE(WalkDone(walk)) << "ended early at candidate " << index;
      EXPECT_EQ(walk.candidate_index, index);
      EXPECT_EQ(walk.day_distance, DistanceOf(candidate, c.known)) << "candidate " << index;
      AdvanceWalk(walk);
      if (candidate == c.end) break;
      candidate = DateFromOffset(c.start, static_cast<double>(index + 1), 0);
    }
    EXPECT_TRUE(WalkDone(walk)) << "the end date is the last candidate";
    EXPECT_EQ(walk.candidate_index, static_cast<std::int64_t>(DaysBetween(c.start, c.end)) + 1);
  }
}

TEST(SearchWalk, AdvanceByIsRepeatedAdvance) {
  for (std::int64_t steps : {0, 1, 2, 9, 10, 11, 12, 25, 40}) {
    for (std::int64_t from : {0, 5, 9, 10, 11, 30}) {
      SearchWalk a = StartWalk({11, 1, 2000}, {1, 1, 2000}, {31, 12, 2000});
      AdvanceWalkBy(a, from);
      SearchWalk b = a;
      AdvanceWalkBy(a, steps);
      for (std::int64_t i = 0; i < steps; ++i) AdvanceWalk(b);
      EXPECT_EQ(a.candidate_index, b.candidate_index) << from << " + " << steps;
      EXPECT_EQ(a.day_distance, b.day_distance) << from << " + " << steps;
    }
  }
}

// The fast walk is held to the stepwise computation: a candidate matches
// exactly when AgreementMember(ComputeAgreement(distance), kind) >= minimum.
struct WalkRange {
  CalendarDate known, start, end;
};

const AgreementKind kKinds[] = {AgreementKind::kEmotional, AgreementKind::kIntellectual,
                                AgreementKind::kPhysical, AgreementKind::kFactor};

// Ranges of a few million candidates in all: near and far from the known
// birth date, with the distance falling, rising, or both.
const WalkRange kWideRanges[] = {
    // about 1.1 million candidates each side of a known birth date inside
    {{1, 6, 3000}, {1, 1, 0}, {31, 12, 6000}},
    // about 0.8 million candidates some 23 million days away
    {{1, 1, -32768}, {1, 1, 30000}, {31, 12, 32200}},
    // the far end seen from after it: every candidate before the known date
    {{31, 12, 32767}, {1, 1, -32768}, {31, 12, -31000}},
};

// For each candidate of the walk and each kind, the highest minimum that
// the stepwise computation reaches (member >= minimum for whole minimums up to
// 100 exactly when minimum <= Trunc(member)).
struct StepwiseReach {
  std::vector<std::int64_t> distance;
  std::vector<std::int8_t> reach[4];
};

StepwiseReach ReachOf(const WalkRange& range) {
  StepwiseReach out;
  for (SearchWalk w = StartWalk(range.known, range.start, range.end); !WalkDone(w);
       AdvanceWalk(w)) {
    out.distance.push_back(w.day_distance);
    const AgreementResult r = ComputeAgreement(static_cast<double>(w.day_distance));
    for (int k = 0; k < 4; ++k) {
      out.reach[k].push_back(
          static_cast<std::int8_t>(std::min(100.0, std::floor(AgreementMember(r, kKinds[k])))));
    }
  }
  return out;
}

// The wide ranges are computed once for all the tests that use them.
const std::vector<StepwiseReach>& WideReach() {
  static const std::vector<StepwiseReach> reach = [] {
    std::vector<StepwiseReach> out;
    for (const WalkRange& range : kWideRanges) out.push_back(ReachOf(range));
    return out;
  }();
  return reach;
}

std::int64_t LargestOf(const StepwiseReach& reach) {
  return std::max(reach.distance.front(), reach.distance.back());
}

// The filters of one kind for the minimums 0..100. Every range here stays
// below the distances at which the filter changes its nature, so one set
// serves them all.
const std::vector<MatchFilter>& Filters(int k, std::int64_t largest_distance) {
  constexpr std::int64_t kUsedFor = 24'000'000;
  EXPECT_LT(largest_distance, kUsedFor);
  static std::vector<MatchFilter> filters[4];
  if (filters[k].empty()) {
    for (int minimum = 0; minimum <= 100; ++minimum) {
      filters[k].push_back(MakeMatchFilter(kKinds[k], minimum, kUsedFor));
    }
  }
  return filters[k];
}

// Every candidate of a few million days, every minimum 0..100, all four
// kinds: the filter's decision equals the stepwise one. The decisions of one
// residue fall, as the minimum rises, from "yes" through "ask the stepwise
// computation" to "no", so each candidate is checked against the band of its
// residue, and the stepwise answers inside the band are asked for.
TEST(MatchFilter, DecidesEveryCandidateAsTheStepwiseComputationForEveryMinimum) {
  constexpr int kPeriod = MatchFilter::kPeriod;
  std::size_t candidates = 0;
  for (std::size_t w = 0; w < std::size(kWideRanges); ++w) {
    const StepwiseReach& reach = WideReach()[w];
    candidates += reach.distance.size();
    for (int k = 0; k < 4; ++k) {
      const std::vector<MatchFilter>& filters = Filters(k, LargestOf(reach));
      std::vector<int> last_yes(kPeriod, -1), first_no(kPeriod, 101);
      int asked = 0;       // (residue, minimum) pairs left to the stepwise computation
      int unordered = -1;  // a residue whose decisions are not in band order
      for (int r = 0; r < kPeriod; ++r) {
        for (int minimum = 0; minimum <= 100; ++minimum) {
          const auto d = filters[minimum].decision[r];
          if (d == MatchFilter::kYes) last_yes[r] = minimum;
          if (d == MatchFilter::kNo && first_no[r] == 101) first_no[r] = minimum;
        }
        for (int minimum = 0; minimum <= 100; ++minimum) {
          const auto band = minimum <= last_yes[r]   ? MatchFilter::kYes
                            : minimum >= first_no[r] ? MatchFilter::kNo
                                                     : MatchFilter::kAsk;
          if (filters[minimum].decision[r] != band) unordered = r;
        }
        asked += first_no[r] - last_yes[r] - 1;
      }
      ASSERT_EQ(unordered, -1) << "kind " << AgreementKindLetter(kKinds[k]);
      // Only exact ties are asked: every cycle at 100 (one residue in 23,
      // 28 or 33), the emotional cycle also at 0 and 50 (|28 - 2r| is even,
      // so 25 and 75 never occur); the factor never.
      const int ties[] = {4 * (kPeriod / 28), kPeriod / 33, kPeriod / 23, 0};
      EXPECT_EQ(asked, ties[k]) << "kind " << AgreementKindLetter(kKinds[k]);

      std::size_t bad = reach.distance.size();
      for (std::size_t i = 0; i < reach.distance.size() && bad == reach.distance.size(); ++i) {
        const std::int64_t d = reach.distance[i];
        const int r = static_cast<int>(d % kPeriod);
        const int top = reach.reach[k][i];
        if (!(last_yes[r] <= top && top < first_no[r])) bad = i;
        for (int minimum = last_yes[r] + 1; minimum < first_no[r]; ++minimum) {
          if (Matches(filters[minimum], d) != (top >= minimum)) bad = i;
        }
      }
      EXPECT_EQ(bad, reach.distance.size())
          << "kind " << AgreementKindLetter(kKinds[k]) << ", range " << w << ": candidate " << bad
          << " at distance " << reach.distance[std::min(bad, reach.distance.size() - 1)]
          << " is decided wrongly";
    }
  }
  EXPECT_GT(candidates, 2'500'000u);
}

// SeekMatch from the start of the range to its end finds exactly the
// candidates that reach the minimum stepwise.
void ExpectSeekFindsTheStepwiseMatches(const WalkRange& range, const StepwiseReach& reach, int k,
                                       int minimum) {
  const MatchFilter& filter = Filters(k, LargestOf(reach))[minimum];
  SearchWalk w = StartWalk(range.known, range.start, range.end);
  const auto count = static_cast<std::int64_t>(reach.distance.size());
  const std::int8_t* top = reach.reach[k].data();
  std::int64_t next = 0;  // the first candidate not yet accounted for
  std::int64_t wrong = -1;
  while (wrong < 0 && SeekMatch(filter, w)) {
    const std::int64_t found = w.candidate_index;
    if (found >= count || w.day_distance != reach.distance[found] || top[found] < minimum) {
      wrong = found;
      break;
    }
    for (; next < found; ++next) {
      if (top[next] >= minimum) wrong = next;  // passed over
    }
    next = found + 1;
    AdvanceWalk(w);
  }
  for (; wrong < 0 && next < count; ++next) {
    if (top[next] >= minimum) wrong = next;
  }
  EXPECT_EQ(wrong, -1) << "kind " << AgreementKindLetter(kKinds[k]) << ", minimum " << minimum
                       << ", range from year " << range.start.year << ": candidate " << wrong;
  if (wrong < 0) {
    EXPECT_TRUE(WalkDone(w));
  }
}

TEST(SeekMatch, FindsExactlyTheStepwiseMatchesForEveryKindAndMinimum) {
  // Every minimum on ranges of some ten thousand candidates (a match costs a
  // return from the walk, and at minimum 0 every candidate matches) ...
  const WalkRange narrow[] = {
      {{1, 6, 2000}, {1, 1, 1980}, {31, 12, 2020}},
      {{1, 1, -32768}, {1, 1, 32740}, {31, 12, 32767}},
      {{31, 12, 32767}, {1, 1, -32768}, {31, 12, -32740}},
      {{1, 1, 2000}, {1, 1, 2000}, {1, 1, 2000}},
  };
  for (const WalkRange& range : narrow) {
    const StepwiseReach reach = ReachOf(range);
    for (int k = 0; k < 4; ++k) {
      for (int minimum = 0; minimum <= 100; ++minimum) {
        ExpectSeekFindsTheStepwiseMatches(range, reach, k, minimum);
      }
    }
  }
  // ... and over the few million candidates every minimum that leaves
  // matches rare, where the walk passes over long runs at once.
  for (std::size_t w = 0; w < std::size(kWideRanges); ++w) {
    const StepwiseReach& reach = WideReach()[w];
    for (int k = 0; k < 4; ++k) {
      std::size_t reaching[102] = {};  // candidates reaching each minimum
      for (std::int8_t top : reach.reach[k]) {
        if (top >= 0) ++reaching[top];
      }
      for (int minimum = 99; minimum >= 0; --minimum) reaching[minimum] += reaching[minimum + 1];
      for (int minimum = 0; minimum <= 100; ++minimum) {
        if (reaching[minimum] * 20 > reach.distance.size()) continue;
        ExpectSeekFindsTheStepwiseMatches(kWideRanges[w], reach, k, minimum);
      }
    }
  }
}

TEST(SeekMatch, BeyondTheRoundingBoundEveryCandidateIsDecidedStepwise) {
  const MatchFilter filter = MakeMatchFilter(AgreementKind::kPhysical, 100, std::int64_t{1} << 26);
  for (std::uint8_t d : filter.decision) EXPECT_EQ(d, MatchFilter::kAsk);
  SearchWalk w = StartWalk({1, 1, 2000}, {1, 1, 2000}, {31, 1, 2000});
  std::vector<std::int64_t> found;
  while (SeekMatch(filter, w)) {
    found.push_back(w.day_distance);
    AdvanceWalk(w);
  }
  EXPECT_EQ(found, (std::vector<std::int64_t>{0, 23}));
}

TEST(AgreementMember, LettersDoNotFollowTheTableOrder) {
  const AgreementResult r{1, 2, 3, 4};
  const struct {
    char letter;
    double member;
  } cases[] = {{'a', 2}, {'A', 2}, {'b', 3}, {'B', 3}, {'c', 1}, {'C', 1}, {'d', 4}, {'D', 4}};
  for (const auto& c : cases) {
    const auto kind = AgreementKindOfLetter(c.letter);
    ASSERT_TRUE(kind.has_value()) << c.letter;
    EXPECT_EQ(AgreementMember(r, *kind), c.member) << c.letter;
    EXPECT_EQ(AgreementKindLetter(*kind), c.letter & ~0x20) << "written back as a capital";
  }
  for (char other : {'e', 'E', '@', '`', 'z', '\0', '1'}) {
    EXPECT_FALSE(AgreementKindOfLetter(other).has_value()) << other;
  }
}

}  // namespace
}  // namespace vlnoskop
