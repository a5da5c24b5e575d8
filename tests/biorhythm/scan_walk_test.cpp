// The scan goes from one day that matters to the next; what it files must be
// exactly what a day-by-day walk over the range finds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "biorhythm/biorhythm_section.h"
#include "biorhythm/found_day_listing.h"
#include "calendar/calendar.h"
#include "calendar/date_text.h"
#include "core/day_classification.h"
#include "section_test_support.h"

namespace vlnoskop {
namespace {

using testing::BytesOf;

// The selection questions in the order the three screens ask them
// (0-based category indices).
constexpr int kQuestionOrder[21] = {0, 1,  2,  7,  8,  9,  14, 15, 16, 3, 4,
                                    5, 10, 11, 12, 17, 18, 19, 6,  13, 20};

std::string DateKeys(const CalendarDate& d) {
  return std::to_string(d.day) + "." + std::to_string(d.month) + "." + std::to_string(d.year) +
         "\r";
}

// The results file a day-by-day walk gives: every day classified, the
// findings filed page by page of 33 days.
std::string ReferenceFile(const CalendarDate& birth, const CalendarDate& start,
                          const CalendarDate& end, const CategorySelection& selection) {
  const double start_offset = DaysBetween(birth, start);
  const double end_offset = start_offset + DaysBetween(start, end);
  std::string file = "\r\n";
  for (double page = start_offset; page <= end_offset; page += 33) {
    for (double d = page; d < page + 33 && d <= end_offset; ++d) {
      for (DayCategory c : ClassifyDay(d, selection)) {
        const CategoryText& text = TextOf(c);
        if (IsMultiple(c)) file += "\r\n";
        file += std::string(static_cast<std::size_t>(text.leading_blanks), ' ');
        file += text.summary_title;
        file += PaddedDateText(DateFromOffset(start, d, start_offset));
        file += "\r\n";
        if (IsMultiple(c)) file += "\r\n";
      }
    }
  }
  return file + "\r\n\r\n\r\n";
}

std::string ScannedFile(const CalendarDate& birth, const CalendarDate& start,
                        const CalendarDate& end, const CategorySelection& selection) {
  const std::string name = "walk.txt";
  std::string keys = "n" + DateKeys(birth) + DateKeys(start) + DateKeys(end) + "n";
  for (int index : kQuestionOrder) keys += selection[static_cast<std::size_t>(index)] ? 'a' : 'n';
  keys += "a" + name + "\r";
  ScriptedConsole console(keys);
  // Every chart question and the end message take one more key.
  console.AddKeys(std::string(20000, 'n'));
  BiorhythmSection(console);
  return BytesOf(console.Disk(), name);
}

CategorySelection Only(std::initializer_list<DayCategory> categories) {
  CategorySelection s{};
  for (DayCategory c : categories) s[static_cast<std::size_t>(CategoryIndex(c))] = true;
  return s;
}

TEST(ScanWalk, FilesExactlyWhatADayByDayWalkFinds) {
  CategorySelection all{};
  all.fill(true);
  struct Case {
    const char* what;
    CalendarDate birth, start, end;
    CategorySelection selection;
  };
  const Case cases[] = {
      {"all, four years", {5, 7, 1960}, {1, 1, 2000}, {31, 12, 2003}, all},
      {"triple positive, two periods",
       {1, 1, 1900},
       {2, 1, 1900},
       {31, 12, 2016},
       Only({DayCategory::kPositivePEI})},
      {"one double category",
       {29, 2, 1996},
       {29, 2, 1996},
       {28, 2, 2010},
       Only({DayCategory::kCriticalPE})},
      {"a mixed set near the bottom year",
       {1, 1, -32768},
       {15, 3, -32760},
       {1, 1, -32700},
       Only({DayCategory::kCriticalP, DayCategory::kPositivePEI, DayCategory::kNegativePEI,
             DayCategory::kNegativeEI})},
      {"start on a finding, one day", {1, 3, 1995}, {1, 3, 1995}, {1, 3, 1995}, all},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScannedFile(c.birth, c.start, c.end, c.selection),
              ReferenceFile(c.birth, c.start, c.end, c.selection))
        << c.what;
  }
}

}  // namespace
}  // namespace vlnoskop
