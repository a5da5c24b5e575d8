// What one visit of the partner section holds: created when the section is
// entered, dropped when it returns to the main menu.
#pragma once

#include <string>

#include "calendar/calendar_date.h"
#include "core/agreement.h"
#include "platform/results_file.h"

namespace vlnoskop {

struct PartnerState {
  // On once the user has asked for a results file and named it; the name is
  // then never empty.
  bool use_results_file = false;
  std::string results_file_name;  // Kamenický, as typed
  ResultsFile results_file;

  // Filled by mode A (and by the search for the known person); read by the
  // child sex table.
  CalendarDate woman_birth;
  CalendarDate man_birth;
  AgreementResult couple;
};

}  // namespace vlnoskop
