// The writers of the partner commands, one per format: agreement and child
// take the answers of a run in order (one question, or a line of --batch
// each); search takes the matches of its walk as they are found.
#pragma once

#include <memory>

#include "calendar/calendar_date.h"
#include "cli/options.h"
#include "cli/output.h"
#include "core/agreement.h"
#include "core/child_sex.h"
#include "core/match_walk.h"

namespace vlnoskop::cli {

struct Couple {
  CalendarDate woman, man;
  AgreementResult agreement;
  double days_apart = 0;
};

Couple MakeCouple(const CalendarDate& woman, const CalendarDate& man);

struct ChildAnswer {
  Couple couple;
  std::int32_t year = 0;  // of conception
  CalendarDate today;     // whose year the table counts from
  ChildSexGrid grid;
};

enum class CoupleQuestion { kAgreement, kChild };

class CoupleWriter {
 public:
  virtual ~CoupleWriter() = default;
  // Before the first line of a batch is read: CSV has its header whatever
  // the lines give, none of them answered too.
  virtual void Begin(CoupleQuestion question) { (void)question; }
  virtual void Agreement(const Couple& couple) = 0;
  virtual void Child(const ChildAnswer& answer) = 0;
};

// batch: CSV rows of child begin with the couple's dates.
std::unique_ptr<CoupleWriter> MakeCoupleWriter(Output& out, Format format, bool batch);

class SearchWriter {
 public:
  virtual ~SearchWriter() = default;
  virtual void Begin() {}
  virtual void Found(const MatchedBirth& match) = 0;
  virtual void End(bool found) { (void)found; }
};

std::unique_ptr<SearchWriter> MakeSearchWriter(Output& out, Format format, const Search& search);

}  // namespace vlnoskop::cli
