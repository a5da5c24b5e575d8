#include "calendar/date_text.h"

namespace vlnoskop {

namespace {

std::string TwoWide(int value) {
  return (value < 10 ? " " : "") + std::to_string(value);
}

}  // namespace

std::string PlainDateText(const CalendarDate& date) {
  return std::to_string(date.day) + "." + std::to_string(date.month) + "." +
         std::to_string(date.year);
}

std::string PaddedDateText(const CalendarDate& date) {
  return TwoWide(date.day) + "." + TwoWide(date.month) + "." + std::to_string(date.year);
}

}  // namespace vlnoskop
