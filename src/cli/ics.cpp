#include "cli/ics.h"

#include <libical/ical.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace vlnoskop::cli {

namespace {

struct ComponentFree {
  void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

std::string Serialised(icalcomponent* component) {
  char* text = icalcomponent_as_ical_string_r(component);
  if (text == nullptr) throw std::runtime_error("libical could not write a component");
  std::string out(text);
  std::free(text);
  return out;
}

icaltimetype Date(const CalendarDate& date) {
  icaltimetype t = icaltime_null_date();
  t.year = date.year;
  t.month = date.month;
  t.day = date.day;
  return t;
}

constexpr std::string_view kEnd = "END:VCALENDAR\r\n";

}  // namespace

std::string IcsHead(std::string_view calendar_name) {
  Component calendar(icalcomponent_new_vcalendar());
  icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
  icalcomponent_add_property(
      calendar.get(), icalproperty_new_prodid("-//VLNOSKOP//vlnoskop " VLNOSKOP_VERSION "//SK"));
  icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
  icalcomponent_add_property(calendar.get(), icalproperty_new_method(ICAL_METHOD_PUBLISH));
  icalproperty* name = icalproperty_new_x(std::string(calendar_name).c_str());
  icalproperty_set_x_name(name, "X-WR-CALNAME");
  icalcomponent_add_property(calendar.get(), name);
  // The empty calendar, up to its end line: the events go in between.
  std::string text = Serialised(calendar.get());
  if (text.size() >= kEnd.size() &&
      text.compare(text.size() - kEnd.size(), kEnd.size(), kEnd) == 0) {
    text.resize(text.size() - kEnd.size());
  }
  return text;
}

std::string IcsEvent(const CalendarDate& day, const CalendarDate& next_day, std::string_view uid,
                     std::string_view summary, const CalendarDate& stamp) {
  Component event(icalcomponent_new_vevent());
  icalcomponent_add_property(event.get(), icalproperty_new_uid(std::string(uid).c_str()));
  icaltimetype stamp_time = icaltime_null_time();
  stamp_time.year = stamp.year;
  stamp_time.month = stamp.month;
  stamp_time.day = stamp.day;
  stamp_time.zone = icaltimezone_get_utc_timezone();
  icalcomponent_add_property(event.get(), icalproperty_new_dtstamp(stamp_time));
  icalcomponent_add_property(event.get(), icalproperty_new_dtstart(Date(day)));
  icalcomponent_add_property(event.get(), icalproperty_new_dtend(Date(next_day)));
  icalcomponent_add_property(event.get(), icalproperty_new_summary(std::string(summary).c_str()));
  // A day to know about, not time taken.
  icalcomponent_add_property(event.get(), icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
  return Serialised(event.get());
}

std::string IcsTail() {
  return std::string(kEnd);
}

}  // namespace vlnoskop::cli
