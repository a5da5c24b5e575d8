/*
 * Joins the candidate walk, the match filter and the date counter into a sequence of matches; the
 * filter and the dates are built from walk_, which must therefore be initialised first.
 */
#include "core/match_walk.h"

namespace vlnoskop {

MatchWalk::MatchWalk(const Search& search)
    : walk_(StartWalk(search.known, search.from, search.to)),
      filter_(MakeMatchFilter(search.kind, search.minimum, LargestDistance(walk_))),
      dates_(WalkBase(walk_, search.known, search.from), 0) {}

std::optional<Match> MatchWalk::Next() {
  const std::optional<MatchedBirth> birth = NextBirth();
  if (!birth) return std::nullopt;
  return Match{birth->birth, birth->day_distance,
               ComputeAgreement(static_cast<double>(birth->day_distance))};
}

std::optional<MatchedBirth> MatchWalk::NextBirth() {
  if (!SeekMatch(filter_, walk_)) return std::nullopt;
  MatchedBirth match{dates_.DateOf(static_cast<double>(CandidateOffset(walk_))),
                     walk_.day_distance};
  // SeekMatch stops on the match, so without this step the next call would return it again.
  AdvanceWalk(walk_);
  return match;
}

}  // namespace vlnoskop
