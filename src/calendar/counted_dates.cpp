/*
 * Keeps the last dated offset as a moving start for DateFromOffset, so that growing offsets are
 * counted only over the gap between them.
 */
#include "calendar/counted_dates.h"

#include "calendar/calendar.h"

namespace vlnoskop {

CountedDates::CountedDates(const CalendarDate& base, double base_offset)
    : base_(base), base_offset_(base_offset), last_date_(base), last_offset_(base_offset) {}

CalendarDate CountedDates::DateOf(double offset) {
  // An earlier offset leaves the remembered date and offset untouched.
  if (offset < last_offset_) return DateFromOffset(base_, offset, base_offset_);
  last_date_ = DateFromOffset(last_date_, offset, last_offset_);
  last_offset_ = offset;
  return last_date_;
}

}  // namespace vlnoskop
