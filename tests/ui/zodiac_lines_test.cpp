/*
 * Checks the zodiac sign written after a date in two forms, a tag that continues the date's line
 * and an indented line of its own, each on the screen and in a results file. The screen tests
 * first fill a row with x, so that written blanks can be told from untouched cells. The file tests
 * use an in-memory disk; the writers open the file for appending and close it themselves, so it
 * must exist and be closed before the call.
 */
#include "ui/zodiac_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calendar/calendar_test_support.h"
#include "platform/kamenicky.h"
#include "platform/memory_files.h"
#include "platform/results_file.h"
#include "platform/runtime_error.h"
#include "platform/scripted_console.h"

namespace vlnoskop {
namespace {

TEST(WriteZodiacTag, ScreenTagFollowsTheDateAndLeavesTheCursorAfterItsBlank) {
  ScriptedConsole console;
  TextScreen& s = console.Screen();
  s.GotoXY(1, 7);
  s.Write(std::string(79, 'x'));  // so that every blank written shows
  s.GotoXY(1, 7);
  s.Write("15.03.1990");
  WriteZodiacTag(console, 15, 3);
  const std::string expected = "15.03.1990   Znamenie :  RYBY ";
  EXPECT_EQ(s.RowText(7), expected + std::string(79 - expected.size(), 'x'));
  // The text is plain ASCII, so its 30 bytes are 30 columns and the cursor stands in column 31.
  EXPECT_EQ(s.WhereX(), static_cast<int>(expected.size()) + 1);
  EXPECT_EQ(s.WhereY(), 7);
}

TEST(WriteZodiacLine, ScreenLineHasItsIndentAfterAnEmptyLine) {
  struct Case {
    int day;
    int month;
    int indent;
    const char* sign;
  };
  // One date for each of the twelve signs. Longer names start further left: 7 to 9 letters at
  // indent 29, 5 or 6 at 30, 3 or 4 at 31.
  const std::vector<Case> cases = {
      {1, 11, 29, "ŠKORPIÓN"}, {1, 12, 29, "STRELEC"}, {1, 1, 29, "KOZOROŽEC"},
      {1, 6, 29, "BLÍŽENCI"},  {1, 9, 30, "PANNA"},    {1, 2, 30, "VODNÁR"},
      {1, 4, 30, "BARAN"},     {1, 10, 31, "VÁHY"},    {10, 5, 31, "BÝK"},
      {1, 7, 31, "RAK"},       {10, 8, 31, "LEV"},     {1, 3, 31, "RYBY"},
  };
  for (const Case& c : cases) {
    ScriptedConsole console;
    TextScreen& s = console.Screen();
    s.GotoXY(1, 5);
    s.Write(std::string(79, 'x'));  // so that the trailing blank shows
    s.GotoXY(1, 3);
    // Leaves the cursor at the start of row 4, which the writer must keep empty before it fills
    // row 5.
    s.WriteLn("01.01.1990");
    WriteZodiacLine(console, static_cast<std::uint8_t>(c.day), static_cast<std::uint8_t>(c.month));
    const std::string line =
        std::string(static_cast<std::size_t>(c.indent), ' ') + "Znamenie :  " + c.sign + " ";
    // Columns, not UTF-8 bytes: the KOZOROŽEC line has 29 + 12 + 9 + 1 = 51 columns but 52 bytes,
    // which would expect one x too few.
    const std::size_t line_cols = Utf8ToKam(line).size();
    EXPECT_EQ(s.RowText(4), "") << c.sign;
    EXPECT_EQ(s.RowText(5), line + std::string(79 - line_cols, 'x')) << c.sign;
    EXPECT_EQ(s.WhereX(), 1) << c.sign;
    EXPECT_EQ(s.WhereY(), 6) << c.sign;
  }
}

TEST(ZodiacWriters, ScreenFormsWriteNothingWithoutASign) {
  ScriptedConsole console;
  console.Screen().GotoXY(5, 5);
  // A copy, not a reference, or the screen would be compared with itself.
  const TextScreen before = console.Screen();
  WriteZodiacTag(console, 1, 13);
  WriteZodiacLine(console, 1, 0);
  EXPECT_EQ(console.Screen(), before);
}

class ZodiacFileTest : public ::testing::Test {
 protected:
  // The partner section's habit: the date is written and the file closed
  // before the zodiac writer appends.
  void CreateWith(ResultsFile& file, std::string_view kam) {
    file.Create(files_, "partner.txt");
    file.Write(kam);
    file.Close();
  }

  std::string FileBytes() const { return files_.Contents("partner.txt").value_or("(no file)"); }

  // Sums the operations, so that even an open and close that leave the bytes alone are noticed.
  int Operations() const {
    int n = 0;
    for (FileOperation op : {FileOperation::kCreate, FileOperation::kAppend, FileOperation::kWrite,
                             FileOperation::kClose}) {
      n += files_.Count(op);
    }
    return n;
  }

  MemoryFiles files_;
};

TEST_F(ZodiacFileTest, TagContinuesTheDateLineAndClosesTheFile) {
  ResultsFile file;
  CreateWith(file, "24.12.1990");
  WriteZodiacTag(file, 24, 12);
  EXPECT_FALSE(file.IsOpen());
  // The literal is split after \x92 because a hex escape takes in every hex digit that follows,
  // and E and C are such digits.
  EXPECT_EQ(FileBytes(),
            "24.12.1990   Znamenie :  KOZORO\x92"
            "EC ");
}

TEST_F(ZodiacFileTest, LineLeavesOneEmptyLineAfterTheDateLine) {
  ResultsFile file;
  CreateWith(file, "10.08.1990\r\n");
  WriteZodiacLine(file, 10, 8);
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(FileBytes(), "10.08.1990\r\n\r\n" + std::string(31, ' ') + "Znamenie :  LEV \r\n");
}

TEST_F(ZodiacFileTest, BothFormsForOneDateMatchTheScreen) {
  ResultsFile file;
  CreateWith(file, "10.05.1990");
  WriteZodiacTag(file, 10, 5);
  // The tag writer has closed the file in mid-line, so the line end needs an append of its own,
  // closed again before the next writer opens the file.
  file.Append();
  file.WriteLn();
  file.Close();
  WriteZodiacLine(file, 10, 5);

  ScriptedConsole console;
  console.Screen().Write("10.05.1990");
  WriteZodiacTag(console, 10, 5);
  console.Screen().WriteLn();
  WriteZodiacLine(console, 10, 5);

  const std::string tag =
      "   Znamenie :  B\x9D"
      "K ";
  const std::string line = std::string(31, ' ') +
                           "Znamenie :  B\x9D"
                           "K ";
  // The first line end is the test's own, closing the tag's line; the second is the writer's empty
  // line. On the screen the line therefore falls on row 3.
  EXPECT_EQ(FileBytes(), "10.05.1990" + tag + "\r\n\r\n" + line + "\r\n");
  EXPECT_EQ(console.Screen().RowBytes(1).substr(0, 10 + tag.size()), "10.05.1990" + tag);
  EXPECT_EQ(console.Screen().RowBytes(3).substr(0, line.size()), line);
}

TEST_F(ZodiacFileTest, NoSignLeavesTheFileUntouched) {
  ResultsFile file;
  CreateWith(file, "x");
  // Taken after CreateWith, whose own operations are counted too.
  const int before = Operations();
  WriteZodiacTag(file, 1, 13);
  WriteZodiacLine(file, 1, 0);
  EXPECT_EQ(Operations(), before) << "a file operation";
  EXPECT_EQ(FileBytes(), "x");
}

TEST_F(ZodiacFileTest, FailedAppendEndsWithItsRuntimeError) {
  ResultsFile file;
  CreateWith(file, "x");
  files_.FailAt(FileOperation::kAppend, 1,
                FileError{dos_error::kAccessDenied, FileCause::kNoRight});
  try {
    WriteZodiacLine(file, 10, 8);
    // Without this, a writer that returned normally would pass, as the code is checked only in the
    // handler.
    ADD_FAILURE() << "no runtime error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.Code(), dos_error::kAccessDenied);
  }
}

}  // namespace
}  // namespace vlnoskop
