// The text builders put together as a run without the dialogue puts them
// together give the interactive section's results file byte for byte.
#include "core/result_texts.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "calendar/calendar.h"
#include "core/finding_days.h"

namespace vlnoskop {
namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(BiorhythmTextBlocks, MakeTheExampleResultsFile) {
  const CalendarDate birth{1, 3, 1995}, start{1, 3, 1995}, end{5, 4, 1995};
  CategorySelection all{};
  all.fill(true);
  const double start_offset = DaysBetween(birth, start);
  const double end_offset = start_offset + DaysBetween(start, end);

  std::vector<std::string> lines = BiorhythmFileOpeningLines();
  std::vector<FoundDay> page;
  double page_start = start_offset;
  const auto file_page = [&] {
    for (const std::string& line : PageSummaryLines(page)) lines.push_back(line);
    page.clear();
  };
  const FindingDays days(all);
  for (std::optional<double> day = days.Next(start_offset, end_offset); day;
       day = days.Next(*day + 1, end_offset)) {
    if (PageStart(start_offset, *day) != page_start) {
      file_page();
      page_start = PageStart(start_offset, *day);
    }
    for (DayCategory category : ClassifyDay(*day, all)) {
      page.push_back({category, DateFromOffset(start, *day, start_offset)});
    }
  }
  file_page();
  for (const std::string& line : BiorhythmFileClosingLines()) lines.push_back(line);

  EXPECT_EQ(ResultsFileBytes(lines),
            ReadFile(std::string(VLNOSKOP_TEST_DATA) + "/biorhythm/example_1995.txt"));
}

}  // namespace
}  // namespace vlnoskop
