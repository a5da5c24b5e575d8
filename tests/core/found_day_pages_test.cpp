// The walk of a range's found days by listing page: which pages with
// findings are closed, and when, and whether the last page is left open.
#include <gtest/gtest.h>

#include <string>

#include "calendar/calendar.h"
#include "core/found_day_walk.h"

namespace vlnoskop {
namespace {

constexpr CalendarDate kBirth{1, 1, 2000};

// The walk's events as text: "v" and the page (its first day, counted from
// the range's first day) for each day visited, "c" and the page for each
// page closed, "open" or "closed" for the last page at the end.
std::string Events(double from, double to, const CategorySelection& selection) {
  const DayRange range{kBirth, DateFromOffset(kBirth, from, 0), DateFromOffset(kBirth, to, 0)};
  std::string events;
  const auto page_number = [from](double page) {
    return std::to_string(static_cast<long>(page - from));
  };
  // A page closed is the page of the last day visited.
  double visited = -1;
  const bool open = ForEachFoundDayByPage(
      range, FindingDays(selection),
      [&](const DayWithFindings& day, double page) {
        EXPECT_GE(day.offset, page);
        EXPECT_LT(day.offset, page + kPageDays);
        visited = page;
        events += "v" + page_number(page) + " ";
      },
      [&] { events += "c" + page_number(visited) + " "; });
  return events + (open ? "open" : "closed");
}

// The same events from the pages' rule, day by day: a day with findings
// (ClassifyDay's) on a later page than the last such day closes that page
// first; at the end, the last such page is closed unless it is the range's
// last page.
std::string DayByDay(double from, double to, const CategorySelection& selection) {
  std::string events;
  const auto page_of = [from](double day) {
    return static_cast<long>(day - from) / kPageDays * kPageDays;
  };
  long open = -1;
  for (double day = from; day <= to; ++day) {
    if (ClassifyDay(day, selection).count == 0) continue;
    if (open >= 0 && open != page_of(day)) events += "c" + std::to_string(open) + " ";
    open = page_of(day);
    events += "v" + std::to_string(open) + " ";
  }
  if (open < 0) return events + "closed";
  if (open == page_of(to)) return events + "open";
  return events + "c" + std::to_string(open) + " closed";
}

TEST(FoundDayPages, APageIsClosedOnceTheWalkHasPassedIt) {
  CategorySelection every{};
  every.fill(true);
  CategorySelection triple{};
  triple[static_cast<std::size_t>(CategoryIndex(DayCategory::kCriticalPEI))] = true;
  CategorySelection one{};
  one[static_cast<std::size_t>(CategoryIndex(DayCategory::kPositiveP))] = true;
  const struct {
    double from, to;
  } ranges[] = {
      {0, 0},
      {0, 32},
      {0, 33},
      {0, 65},
      {0, 66},
      {5, 400},
      {600, 700},
      {626, 660},
      {627 - 33, 627},
      {627 - 32, 627 + 40},
      {1, 21251},
      {21252 - 33 * 5, 21252 + 1},
      {1e6, 1e6 + 1000},
  };
  for (const CategorySelection* selection : {&every, &triple, &one}) {
    for (const auto& r : ranges) {
      EXPECT_EQ(Events(r.from, r.to, *selection), DayByDay(r.from, r.to, *selection))
          << "days " << r.from << " to " << r.to;
    }
  }
  EXPECT_EQ(Events(0, 1000, CategorySelection{}), "closed") << "nothing selected";
}

}  // namespace
}  // namespace vlnoskop
