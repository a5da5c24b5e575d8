// The state of one run of the biorhythm section: the dates and day offsets
// of the scanned range, the chosen categories, the results file and the
// current page of the listing. It is set up at the start of each run and
// dropped when the section returns.
#pragma once

#include <array>
#include <string>

#include "calendar/calendar_date.h"
#include "core/day_classification.h"
#include "core/finding_days.h"
#include "core/result_texts.h"
#include "platform/results_file.h"

namespace vlnoskop {

// Days per listing page, the same span as the chart.
inline constexpr int kPageLength = kPageDays;
// Slots of one page; 33 days yield at most 15 findings, so they never fill.
inline constexpr int kPageSlots = 17;

// One finding of the current page, as the page summary prints it; an empty
// slot holds FoundDay{}.
using PageEntry = FoundDay;

struct BiorhythmState {
  CalendarDate birth_date;
  CalendarDate scan_start_date;  // base date of DateFromOffset in this section
  CalendarDate scan_end_date;
  double scan_start_offset = 0;  // days from birth_date to scan_start_date
  double scan_end_offset = 0;
  double current_day_offset = 0;  // the day being examined, after birth_date
  double chart_start_offset = 0;  // first day of the current page

  // The last day the listing has dated, and its date: the next finding's
  // date is counted on from there rather than from scan_start_date, which
  // over a range of thousands of years would walk all of them again for
  // every finding.
  double dated_offset = 0;
  CalendarDate dated_date;

  CategorySelection category_selection{};
  bool results_file_wanted = false;
  std::string results_file_name;  // Kamenický, as typed
  ResultsFile results_file;

  std::array<PageEntry, kPageSlots> page_entries;
  int next_slot = 1;  // 1-based, as the slots are numbered
  bool page_empty = true;
  bool page_filed = false;
  bool found_earlier = false;
};

}  // namespace vlnoskop
