/*
 * Returns one match per call, dated from the walk's offset, then steps past it so that the
 * following call goes on behind it.
 */
#include "core/match_walk.h"

namespace vlnoskop {

// walk_ has to stay the first member: filter_ and dates_ are both initialised from it.
MatchWalk::MatchWalk(const Search& search)
    : walk_(StartWalk(search.known, search.from, search.to)),
      filter_(MakeMatchFilter(search.kind, search.minimum, LargestDistance(walk_))),
      dates_(WalkBase(walk_, search.known, search.from), 0) {}

std::optional<Match> MatchWalk::Next() {
  if (!SeekMatch(filter_, walk_)) return std::nullopt;
  const auto distance = static_cast<double>(walk_.day_distance);
  Match match{dates_.DateOf(static_cast<double>(CandidateOffset(walk_))), walk_.day_distance,
              ComputeAgreement(distance)};
  AdvanceWalk(walk_);
  return match;
}

}  // namespace vlnoskop
