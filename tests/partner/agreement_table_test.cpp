/*
 * Checks the eleven-line agreement table in two outputs: on a scripted console's screen and in a
 * results file kept in memory. In both tests the lines of AgreementTableLines go through
 * WriteLines and are compared with the text AgreementTableText builds from four value fields.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/result_texts.h"
#include "partner_test_support.h"
#include "platform/scripted_console.h"
#include "ui/conventions.h"

namespace vlnoskop {
namespace {

using partner_test::AgreementTableText;
using partner_test::FileBytes;
using partner_test::Lines;
using partner_test::ScreenRows;
using partner_test::TrimmedAll;
using testing::BytesOf;

TEST(AgreementTable, ElevenLinesOnTheScreenWithValuesInColumn53) {
  ScriptedConsole console;
  console.Screen().GotoXY(1, 9);
  WriteLines(console.Screen(), AgreementTableLines(ComputeAgreement(15)));
  EXPECT_EQ(ScreenRows(console.Screen(), 9, 19),
            TrimmedAll(AgreementTableText(" 30.43", "  7.14", "  9.09", " 15.56")))
      << console.Screen().Dump();
  EXPECT_EQ(console.Screen().WhereY(), 20) << "the last line is ended too";
  EXPECT_EQ(console.Screen().WhereX(), 1);
  // With the table starting on row 9, these rows hold the four values. From index 52 come six
  // characters of number, a blank, '%', two blanks and '*', hence 7 for '%' and 52 + 10 = 62 for
  // the star.
  for (int row : {14, 15, 16, 18}) {
    const std::string bytes = console.Screen().RowBytes(row);
    EXPECT_EQ(bytes.substr(52, 11).find('%'), 7u) << "row " << row;
    EXPECT_EQ(bytes[62], '*') << "row " << row;
    EXPECT_EQ(bytes.find_last_not_of(' '), 62u) << "63 characters, row " << row;
  }
}

TEST(AgreementFile, TableLinesAreKamenickyWithCrLf) {
  MemoryFiles files;
  ResultsFile file;
  file.Create(files, "table.txt");
  WriteLines(file, AgreementTableLines(ComputeAgreement(1)));
  file.Close();
  EXPECT_EQ(BytesOf(files, "table.txt"),
            FileBytes(Lines(AgreementTableText(" 91.30", " 92.86", " 93.94", " 92.70"))));
}

}  // namespace
}  // namespace vlnoskop
