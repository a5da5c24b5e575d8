// The writers of the days command, one per format: each takes the answers
// to the questions of a run in order (one, or a line of --batch each) and
// writes them as they are found.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "calendar/calendar_date.h"
#include "cli/options.h"
#include "cli/output.h"
#include "core/day_classification.h"

namespace vlnoskop::cli {

// One question: the found days of a person born on birth from..to.
struct DaysRequest {
  CalendarDate birth, from, to;
};

// What holds for every question of the run.
struct DaysSettings {
  Format format = Format::kText;
  CategorySelection selection{};
  bool batch = false;                 // the operands are the first columns of CSV and JSON Lines
  CalendarDate today;                 // the calendar's stamp
  std::optional<std::string> name;    // ics: whose days
  std::optional<int> remind_minutes;  // ics: the reminder's time after midnight
};

class DaysWriter {
 public:
  virtual ~DaysWriter() = default;
  // Before the first line of a batch is read: CSV has its header whatever
  // the lines give.
  virtual void Begin() {}
  virtual void Answer(const DaysRequest& request) = 0;
  virtual void Finish() {}
};

std::unique_ptr<DaysWriter> MakeDaysWriter(Output& out, const DaysSettings& settings);

}  // namespace vlnoskop::cli
