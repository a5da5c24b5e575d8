// The biorhythm scan's walk over a range of days: every day with findings,
// in order, dated, with its findings. The section's listing and the command
// line both walk with it.
#pragma once

#include <cstdint>
#include <optional>

#include "calendar/calendar_date.h"
#include "calendar/counted_dates.h"
#include "core/day_classification.h"
#include "core/finding_days.h"

namespace vlnoskop {

// The range of a scan: the days from `from` to `to` (both included, `from`
// not before `birth`, `to` not before `from`) of a person born on `birth`.
struct DayRange {
  CalendarDate birth;
  CalendarDate from;
  CalendarDate to;
};

// A day of the range with findings: its date, its offset (whole days after
// the birth date) and its findings in the listing's order (by category).
struct DayWithFindings {
  CalendarDate date;
  double offset = 0;
  DayFindings findings;
};

// The walk goes from one day with findings straight to the next, so a range
// of thousands of years costs little more than its findings; each date is
// counted on from the one before.
class FoundDayWalk {
 public:
  // The selection's days are made once for many ranges (they take a table
  // of the whole common period): finding_days must outlive the walk.
  FoundDayWalk(const DayRange& range, const FindingDays& finding_days);
  FoundDayWalk(const FoundDayWalk&) = delete;
  FoundDayWalk& operator=(const FoundDayWalk&) = delete;

  // The next day with findings; nothing after the last.
  std::optional<DayWithFindings> Next();

  // The range's first and last day, as offsets after the birth date.
  double FirstDay() const { return first_; }
  double LastDay() const { return last_; }

 private:
  const FindingDays& finding_days_;
  double first_ = 0;
  double next_ = 0;  // the first day not yet looked at
  double last_ = 0;
  CountedDates dates_;
  // The day of the common period of next_, counted on from day to day
  // rather than divided out of offsets of millions of days each time.
  std::uint32_t next_of_period_ = 0;
};

// visit(date, offset, findings) for every day of the range with findings, in
// order.
template <typename Visit>
void ForEachFoundDay(const DayRange& range, const FindingDays& finding_days, Visit&& visit) {
  FoundDayWalk walk(range, finding_days);
  while (const std::optional<DayWithFindings> day = walk.Next()) {
    visit(day->date, day->offset, day->findings);
  }
}

// The found days of a range by listing page (kPageDays days each from the
// range's first day), as the listing shows and files them:
// visit(day, page_start) for every day with findings in order, and close()
// for every page with findings as soon as the walk has passed it: before
// the first day with findings of a later page, or at the end when the range
// goes on past the page. Returns whether the range's last page has
// findings: that page is left open, for the caller to end as the end of the
// listing.
template <typename Visit, typename Close>
bool ForEachFoundDayByPage(const DayRange& range, const FindingDays& finding_days, Visit&& visit,
                           Close&& close) {
  FoundDayWalk walk(range, finding_days);
  std::optional<double> open;  // the page of the last day with findings
  while (const std::optional<DayWithFindings> day = walk.Next()) {
    const double page = PageStart(walk.FirstDay(), day->offset);
    if (open && *open != page) close();
    open = page;
    visit(*day, page);
  }
  if (!open) return false;
  if (*open == PageStart(walk.FirstDay(), walk.LastDay())) return true;
  close();
  return false;
}

}  // namespace vlnoskop
