// Dates of a run of growing day offsets, each counted on from the last one
// dated: over a range of thousands of years, counting every date from the
// base again would walk all of those years once per date.
#pragma once

#include "calendar/calendar_date.h"

namespace vlnoskop {

class CountedDates {
 public:
  // base_offset is the offset of the base date itself.
  CountedDates(const CalendarDate& base, double base_offset);

  // The date DateFromOffset(base, offset, base_offset) gives: counted on from
  // the last date given when the offset is not before it (and remembered for
  // the next one), counted from the base otherwise.
  CalendarDate DateOf(double offset);

 private:
  CalendarDate base_;
  double base_offset_;
  CalendarDate last_date_;
  double last_offset_;
};

}  // namespace vlnoskop
