// The partner search's walk over candidate birth dates and its match
// filter: which candidates reach the minimum agreement with the known
// person, found without computing the agreement of every candidate. Pure:
// the search's screens (partner/partner_search) and the command line share
// it.
#pragma once

#include <cstdint>
#include <vector>

#include "calendar/calendar_date.h"
#include "core/agreement.h"
#include "core/cycles.h"

namespace vlnoskop {

// Where the walk stands. Whole numbers of days, exact in 64 bits as in the
// reals they stand for. The candidate is always the search start plus
// candidate_index days; day_distance is always its distance from the known
// birth date, falling by one per candidate while the candidate lies before
// the known birth date and rising after it.
struct SearchWalk {
  bool known_born_after_start = false;
  std::int64_t candidates_before_known = 0;
  std::int64_t end_offset = 0;  // days from the count's base date to the search end
  std::int64_t candidate_index = 0;
  std::int64_t day_distance = 0;
};

// The walk before its first candidate. end must not be earlier than start.
SearchWalk StartWalk(const CalendarDate& known, const CalendarDate& start, const CalendarDate& end);

// The date the candidates are counted from: the search start when the known
// person is born after it, the known birth date otherwise; and the current
// candidate's offset from it in days. The candidate's date is
// DateFromOffset(WalkBase(...), CandidateOffset(walk), 0).
const CalendarDate& WalkBase(const SearchWalk& walk, const CalendarDate& known,
                             const CalendarDate& start);
std::int64_t CandidateOffset(const SearchWalk& walk);

// The largest day distance the walk meets, the one MakeMatchFilter needs.
std::int64_t LargestDistance(const SearchWalk& walk);
// True once the last candidate (the search end) has been examined.
bool WalkDone(const SearchWalk& walk);
// On to the next candidate.
void AdvanceWalk(SearchWalk& walk);
// The same as `steps` calls of AdvanceWalk, at once.
void AdvanceWalkBy(SearchWalk& walk, std::int64_t steps);

// Decides candidates by their day distance d. A candidate matches when
// AgreementMember(ComputeAgreement(d), kind) >= minimum. Every cycle length
// divides the common period, so each exact agreement, 100 * |L - 2r| / L
// with r = d mod L, is a function of the residue d mod kCommonPeriod; the
// filter keeps one decision per residue. The stepwise computation differs
// from the exact value only by rounding, and every residue whose exact value
// lies too close to the threshold for that rounding to be ruled out is
// decided by the stepwise computation itself. The decisions are therefore
// exactly those of the stepwise computation.
//
// The bound. The stepwise value is q = d / h (h = L / 2, exact in a double),
// n = Trunc(q), p = (q - n) * 100, mirrored to 100 - p when n is even.
// - The quotient q is the exact 2d / L rounded once: off by at most half the
//   spacing of doubles at q. Below 2^25 days, q < 2^25 / 11.5 < 2^22, where
//   doubles are 2^-31 apart: q is off by at most 2^-32.
// - Trunc(q) is the whole part of the exact 2d / L: that is either whole
//   (then q is exact) or at least 1/L >= 1/33 from a whole number, far more
//   than 2^-32.
// - q - n is exact (it only drops q's whole part), so p is off by at most
//   100 * 2^-32 = 2.33e-8, plus a rounding of p and of 100 - p (each below
//   1e-14, as p < 128); the mean of the three cycles by no more than that.
// - kMargin = 1e-7 is more than four times that error: a residue whose exact
//   value is at least kMargin above the threshold matches stepwise too, one
//   at least kMargin below does not, and only what lies between is asked.
// - Only exact ties fall between: a cycle's exact value 100k / L is either a
//   whole minimum or at least 1/L away from every one, and the exact mean, a
//   multiple of 25/15939, is never nearer than 3.1e-7 to a factor threshold
//   m - 0.005 (the factor rounds the mean half up to hundredths).
//
// One worked number: d = 10,000,000 days in the 23-day cycle. The exact
// quotient is 20,000,000 / 23 = 869,565.2173913043..., between 2^19 and 2^20,
// where doubles are 2^-33 apart, so q is within 2^-34 (5.8e-11) of it.
// n = 869,565 is odd, so p = 100 (q - n) = 21.7391304323, against the exact
// value at r = 10,000,000 mod 23 = 14, 100 * |23 - 28| / 23 = 500 / 23 =
// 21.7391304348: 2.5e-9 apart, within the 100 * 2^-34 = 5.8e-9 the bound
// allows and far inside kMargin. The nearest whole minimum, 22, is 0.26
// away, so this residue (d mod 21,252 = 11,560) is decided by the table for
// every minimum. A tie, by contrast: at r = 7 and r = 21 the 28-day cycle is
// exactly 50, and the stepwise 50 may come out a little above or below it;
// for minimum 50 every residue with d mod 28 = 7 or 21 is asked.
//
// Dates of 16-bit years are never 2^25 days apart; beyond that limit every
// candidate is asked, so that the bound is never relied on where it does not
// hold.
struct MatchFilter {
  enum Decision : std::uint8_t { kNo, kYes, kAsk };
  static constexpr int kPeriod = kCommonPeriod;

  AgreementKind kind = AgreementKind::kFactor;
  int minimum = 0;
  std::vector<std::uint8_t> decision;  // kPeriod entries
  // From each residue, how many steps up (or down) to the nearest residue
  // that is not kNo, itself included; kNoMarkedDay when there is none at all.
  std::vector<std::uint32_t> next_up;
  std::vector<std::uint32_t> next_down;
};

// largest_distance: the largest day distance the walk will meet; beyond the
// distances for which the rounding bound holds, every candidate is decided
// stepwise.
MatchFilter MakeMatchFilter(AgreementKind kind, int minimum, std::int64_t largest_distance);
bool Matches(const MatchFilter& filter, std::int64_t day_distance);

// Examines candidates from the current one on and stops at the first that
// matches (true, the walk standing on it) or after the last (false). Runs of
// candidates that surely do not match are passed over without being looked
// at one by one.
bool SeekMatch(const MatchFilter& filter, SearchWalk& walk);

}  // namespace vlnoskop
