// Mode B of the partner section: every day of a range of birth dates is a
// candidate, and every candidate whose chosen agreement with a known person
// reaches a minimum is shown (and filed).
#pragma once

#include <cstdint>
#include <vector>

#include "calendar/calendar_date.h"
#include "core/cycles.h"
#include "core/agreement.h"
#include "partner/partner_state.h"
#include "platform/console.h"

namespace vlnoskop {

// The member of the result that the kind tests: a emotional, b intellectual,
// c physical, d the full-agreement factor (either case).
double AgreementMember(const AgreementResult& result, char kind);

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
// True once the last candidate (the search end) has been examined.
bool WalkDone(const SearchWalk& walk);
// On to the next candidate.
void AdvanceWalk(SearchWalk& walk);
// The same as `steps` calls of AdvanceWalk, at once.
void AdvanceWalkBy(SearchWalk& walk, std::int64_t steps);

// Decides candidates by their day distance. A candidate matches when
// AgreementMember(ComputeAgreement(distance), kind) >= minimum. Since 23, 28
// and 33 all divide 21252, each agreement is, up to the rounding of the
// stepwise computation, a function of the distance modulo 21252; the filter
// keeps one decision per residue, and every residue whose value lies too close
// to the threshold for that rounding to be ruled out is decided by the
// stepwise computation itself. The decisions are therefore exactly those of
// the stepwise computation.
struct MatchFilter {
  enum Decision : std::uint8_t { kNo, kYes, kAsk };
  static constexpr int kPeriod = kCommonPeriod;

  char kind = 'd';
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
MatchFilter MakeMatchFilter(char kind, int minimum, std::int64_t largest_distance);
bool Matches(const MatchFilter& filter, std::int64_t day_distance);

// Examines candidates from the current one on and stops at the first that
// matches (true, the walk standing on it) or after the last (false). Runs of
// candidates that surely do not match are passed over without being looked
// at one by one.
bool SeekMatch(const MatchFilter& filter, SearchWalk& walk);

// The whole search, from the sex question below the mode menu to the
// continue question. True when the user wants to go on (back to the mode
// menu), false to leave the section.
bool PartnerSearch(Console& console, PartnerState& state);

}  // namespace vlnoskop
