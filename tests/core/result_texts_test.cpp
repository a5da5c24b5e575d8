// The text builders put together as a run without the dialogue puts them
// together give the interactive section's results file byte for byte.
#include "core/result_texts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "calendar/calendar.h"
#include "core/finding_days.h"
#include "core/found_day_walk.h"
#include "platform/kamenicky.h"
#include "support/test_files.h"

namespace vlnoskop {
namespace {

using testing::ReadBytes;

TEST(BiorhythmTextBlocks, MakeTheExampleResultsFile) {
  const CalendarDate birth{1, 3, 1995}, start{1, 3, 1995}, end{5, 4, 1995};
  CategorySelection all{};
  all.fill(true);
  const double start_offset = DaysBetween(birth, start);

  std::vector<std::string> lines = BiorhythmFileOpeningLines();
  std::vector<FoundDay> page;
  double page_start = start_offset;
  const auto file_page = [&] {
    for (const std::string& line : PageSummaryLines(page)) lines.push_back(line);
    page.clear();
  };
  ForEachFoundDay(DayRange{birth, start, end}, FindingDays(all),
                  [&](const CalendarDate& date, double day, const DayFindings& findings) {
                    if (PageStart(start_offset, day) != page_start) {
                      file_page();
                      page_start = PageStart(start_offset, day);
                    }
                    for (DayCategory category : findings) page.push_back({category, date});
                  });
  file_page();
  for (const std::string& line : BiorhythmFileClosingLines()) lines.push_back(line);

  EXPECT_EQ(ResultsFileBytes(lines),
            ReadBytes(std::string(VLNOSKOP_TEST_DATA) + "/biorhythm/example_1995.txt"));
}

std::vector<std::string> Utf8Groups(const FileGroups& groups) {
  std::vector<std::string> texts;
  for (const FileGroup& group : groups) texts.push_back(KamToUtf8(group.bytes));
  return texts;
}

const std::string kCrLf = "\r\n";

// Each birth line and each zodiac tag of a couple is a group of its own, the
// tag going on with the line the group before left open.
TEST(CoupleFileGroups, LinesAndTagsInGroupsOfTheirOwn) {
  const AgreementResult agreement = ComputeAgreement(137);
  const std::vector<std::string> groups =
      Utf8Groups(CoupleFileGroups({10, 8, 1990}, {24, 12, 1990}, agreement));
  ASSERT_EQ(groups.size(), 5u);
  EXPECT_EQ(groups[0], kCrLf + kCrLf + "               Muž  sa  narodil : 24.12.1990");
  EXPECT_EQ(groups[1], "   Znamenie :  KOZOROŽEC ");
  EXPECT_EQ(groups[2], kCrLf + kCrLf + "               Žena sa narodila : 10. 8.1990");
  EXPECT_EQ(groups[3], "   Znamenie :  LEV ");
  EXPECT_EQ(groups[4], kCrLf + kCrLf + kCrLf +
                           KamToUtf8(ResultsFileBytes(AgreementTableLines(agreement))) + kCrLf +
                           kCrLf);
}

// A match's date line, its zodiac line after an empty line, its table.
TEST(MatchFileGroups, DateLineZodiacLineAndTable) {
  const AgreementResult agreement = ComputeAgreement(23);
  const std::vector<std::string> groups =
      Utf8Groups(MatchFileGroups(Sex::kMan, {10, 8, 1990}, agreement));
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[0], "                           Muž  sa  narodil : 10.8.1990" + kCrLf);
  EXPECT_EQ(groups[1], kCrLf + std::string(31, ' ') + "Znamenie :  LEV " + kCrLf);
  EXPECT_EQ(groups[2],
            kCrLf + kCrLf + KamToUtf8(ResultsFileBytes(AgreementTableLines(agreement))) + kCrLf);
}

// A day and month without a sign give no group at all: the file is not even
// opened for it.
TEST(FileGroups, NoSignNoGroup) {
  const AgreementResult agreement = ComputeAgreement(5);
  const FileGroups couple = CoupleFileGroups({1, 13, 1990}, {1, 0, 1990}, agreement);
  ASSERT_EQ(couple.size(), 3u);
  for (const FileGroup& group : couple) EXPECT_FALSE(group.bytes.empty());
  EXPECT_EQ(MatchFileGroups(Sex::kWoman, {1, 13, 1990}, agreement).size(), 2u);
}

}  // namespace
}  // namespace vlnoskop
