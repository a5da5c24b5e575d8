#include "cli/ics.h"

#include <libical/ical.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "calendar/calendar.h"
#include "calendar/date_text.h"
#include "cli/categories.h"
#include "cli/cli_date.h"
#include "platform/kamenicky.h"
#include "platform/texts.h"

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

// The category of an event, in the language of the texts (UTF-8).
std::string KindTitle(DayKind kind) {
  switch (kind) {
    case DayKind::kCritical:
      return KamToUtf8(Tr("Kritický deň"_kam));
    case DayKind::kPositive:
      return KamToUtf8(Tr("Pozitívny deň"_kam));
    case DayKind::kNegative:
      break;
  }
  return KamToUtf8(Tr("Negatívny deň"_kam));
}

// A TEXT value of a content line: backslash, semicolon, comma and line end
// escaped.
std::string IcsText(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\\' || c == ';' || c == ',') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out;
}

// A content line with its CR LF, folded before 75 octets (a line end and a
// blank), never inside a UTF-8 character.
std::string FoldedLine(std::string_view line) {
  std::string out;
  std::size_t on_line = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const bool continues = (static_cast<unsigned char>(line[i]) & 0xC0) == 0x80;
    std::size_t length = 1;
    while (!continues && i + length < line.size() &&
           (static_cast<unsigned char>(line[i + length]) & 0xC0) == 0x80)
      ++length;
    if (!continues && on_line + length > 75) {
      out += "\r\n ";
      on_line = 1;
    }
    out += line[i];
    ++on_line;
  }
  return out + "\r\n";
}

// A short, stable mark of a name for the UID (FNV-1a), so that two people of
// one birth date in one calendar keep apart, and the same person's days
// imported again replace their earlier copies.
std::string NameMark(std::string_view name) {
  std::uint64_t hash = 14695981039346656037ull;
  for (char c : name) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  char hex[20];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return hex;
}

constexpr std::string_view kEnd = "END:VCALENDAR\r\n";

// A property of a TEXT value as a content line: the value escaped as TEXT
// (backslash, semicolon, comma, line end), the line folded before 75 octets
// and never inside a UTF-8 character. Written here because libical escapes
// only the backslash in the value of an X- property, so that a reader would
// take a semicolon or comma of the name for a separator.
std::string TextLine(std::string_view property, std::string_view value) {
  std::string line(property);
  line += ':';
  for (char c : value) {
    if (c == '\\' || c == ';' || c == ',') {
      line += '\\';
      line += c;
    } else if (c == '\n') {
      line += "\\n";
    } else {
      line += c;
    }
  }
  constexpr std::size_t kLongestLine = 75;
  std::string out;
  std::size_t used = 0;
  for (std::size_t i = 0; i < line.size();) {
    const std::size_t length =
        std::min(std::max<std::size_t>(Utf8SequenceLength(static_cast<unsigned char>(line[i])), 1),
                 line.size() - i);
    if (used + length > kLongestLine) {
      out += "\r\n ";
      used = 1;
    }
    out.append(line, i, length);
    used += length;
    i += length;
  }
  return out + "\r\n";
}

}  // namespace

std::string IcsHead(std::string_view calendar_name) {
  Component calendar(icalcomponent_new_vcalendar());
  icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
  // The identifier ends in the language of the calendar's texts, the
  // language being the one the texts are now in.
  std::string language(LanguageCode(CurrentLanguage()));
  for (char& c : language) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  const std::string product = "-//VLNOSKOP//vlnoskop " VLNOSKOP_VERSION "//" + language;
  icalcomponent_add_property(calendar.get(), icalproperty_new_prodid(product.c_str()));
  icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
  // The empty calendar, up to its end line, and its name: the events go in
  // between.
  std::string text = Serialised(calendar.get());
  if (text.size() >= kEnd.size() &&
      text.compare(text.size() - kEnd.size(), kEnd.size(), kEnd) == 0) {
    text.resize(text.size() - kEnd.size());
  }
  return text + TextLine("X-WR-CALNAME", calendar_name);
}

std::string IcsSummary(const IcsPerson& person, DayCategory category) {
  std::string sentence = CalendarText(category);
  // Every sentence begins with an ASCII letter ("kritický", "dvojnásobne").
  if (!sentence.empty() && sentence[0] >= 'a' && sentence[0] <= 'z') sentence[0] -= 'a' - 'A';
  // "Nar." is short for "born" ("Nar. 1.3.1995"): the person by the birth date.
  return (person.named ? person.who : KamToUtf8(Tr("Nar. "_kam)) + person.who) + ": " + sentence;
}

std::string IcsEvent(const IcsPerson& person, const CalendarDate& day, DayCategory category) {
  Component event(icalcomponent_new_vevent());
  std::string uid = "vlnoskop-" + IsoDate(person.birth) + "-" + IsoDate(day) + "-" +
                    std::to_string(CategoryNumber(category));
  if (person.named) uid += "-" + NameMark(person.who);
  icalcomponent_add_property(event.get(), icalproperty_new_uid(uid.c_str()));
  icaltimetype stamp_time = icaltime_null_time();
  stamp_time.year = person.stamp.year;
  stamp_time.month = person.stamp.month;
  stamp_time.day = person.stamp.day;
  stamp_time.zone = icaltimezone_get_utc_timezone();
  icalcomponent_add_property(event.get(), icalproperty_new_dtstamp(stamp_time));
  icalcomponent_add_property(event.get(), icalproperty_new_dtstart(Date(day)));
  icalcomponent_add_property(event.get(), icalproperty_new_dtend(Date(DateFromOffset(day, 1, 0))));
  const std::string summary = IcsSummary(person, category);
  icalcomponent_add_property(event.get(), icalproperty_new_summary(summary.c_str()));
  // A day to know about, not time taken.
  icalcomponent_add_property(event.get(), icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
  if (person.remind_minutes) {
    // The day starts at local midnight (a date has no zone): the reminder
    // comes that long after it, at the time asked for wherever the
    // calendar is.
    icalcomponent* alarm = icalcomponent_new_valarm();
    icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
    icalcomponent_add_property(alarm, icalproperty_new_description(summary.c_str()));
    icaltriggertype trigger{};
    trigger.time = icaltime_null_time();
    trigger.duration = icaldurationtype_from_int(*person.remind_minutes * 60);
    icalcomponent_add_property(alarm, icalproperty_new_trigger(trigger));
    icalcomponent_add_component(event.get(), alarm);
  }
  // The categories as one property holding the list, which every calendar
  // tried reads, where some show neither of two properties of one category
  // each; libical writes a list only so (a comma in its TEXT is escaped), so
  // the line is written here, among the event's properties, before any
  // alarm.
  std::string out = Serialised(event.get());
  const std::size_t properties_end =
      out.find(person.remind_minutes ? "BEGIN:VALARM\r\n" : "END:VEVENT\r\n");
  out.insert(properties_end, FoldedLine("CATEGORIES:" + IcsText("VLNOSKOP") + "," +
                                        IcsText(KindTitle(KindOf(category)))));
  return out;
}

std::string IcsTail() {
  return std::string(kEnd);
}

}  // namespace vlnoskop::cli
