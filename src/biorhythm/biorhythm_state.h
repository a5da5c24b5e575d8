// The state of one run of the biorhythm section: the dates and day offsets
// of the scanned range, the chosen categories, the results file and the
// current page of the listing. It is set up at the start of each run and
// dropped when the section returns.
#pragma once

#include <string>
#include <vector>

#include "calendar/calendar_date.h"
#include "core/day_classification.h"
#include "core/result_texts.h"
#include "platform/results_file.h"

namespace vlnoskop {

struct BiorhythmState {
  CalendarDate birth_date;
  CalendarDate scan_start_date;  // base date of DateFromOffset in this section
  CalendarDate scan_end_date;
  double scan_start_offset = 0;  // days from birth_date to scan_start_date
  double scan_end_offset = 0;
  double chart_start_offset = 0;  // first day of the current page

  CategorySelection category_selection{};
  bool results_file_wanted = false;
  std::string results_file_name;  // Kamenický, as typed
  ResultsFile results_file;

  std::vector<FoundDay> page;  // the findings of the current page, as listed
  bool page_empty = true;
  bool page_filed = false;
  bool found_earlier = false;
};

}  // namespace vlnoskop
