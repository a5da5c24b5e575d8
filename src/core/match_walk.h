// The partner search's walk: every candidate birth date of a range whose
// agreement with the known person reaches the minimum, in order, dated, with
// its agreement. The search's screens and the command line both walk with it.
#pragma once

#include <cstdint>
#include <optional>

#include "calendar/calendar_date.h"
#include "calendar/counted_dates.h"
#include "core/agreement.h"
#include "core/match_filter.h"
#include "core/sex.h"

namespace vlnoskop {

// What a search asks: candidates of the sought sex born from `from` to `to`
// (`to` not before `from`) whose agreement of the kind with the person born
// on `known` is at least `minimum` percent.
struct Search {
  Sex sought = Sex::kWoman;
  CalendarDate known;
  AgreementKind kind = AgreementKind::kFactor;
  int minimum = 0;
  CalendarDate from;
  CalendarDate to;
};

// A candidate that matches: its birth date, its distance in days from the
// known birth date, and its agreement.
struct Match {
  CalendarDate birth;
  std::int64_t day_distance = 0;
  AgreementResult agreement;
};

// A match without its agreement, which is ComputeAgreement(day_distance):
// for a writer that computes it only where it needs it.
struct MatchedBirth {
  CalendarDate birth;
  std::int64_t day_distance = 0;
};

class MatchWalk {
 public:
  explicit MatchWalk(const Search& search);

  // The next match; nothing after the last candidate.
  std::optional<Match> Next();
  // The same without its agreement.
  std::optional<MatchedBirth> NextBirth();

 private:
  SearchWalk walk_;
  MatchFilter filter_;
  // Candidate offsets only grow during a walk, so each date is counted on
  // from the previous match rather than across all the years from the base
  // (up to 65,000 of them).
  CountedDates dates_;
};

// visit(match) for every match of the search, in order.
template <typename Visit>
void ForEachMatch(const Search& search, Visit&& visit) {
  MatchWalk walk(search);
  while (const std::optional<Match> match = walk.Next()) visit(*match);
}

}  // namespace vlnoskop
