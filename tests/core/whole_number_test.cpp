/*
 * Runs one table of texts through ParseWholeNumber and compares each result with a 32-bit value,
 * where 0 is the answer both for a real zero and for refused text.
 */
#include "core/whole_number.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vlnoskop {
namespace {

TEST(ParseWholeNumber, AcceptsOnlyAWholeNumber) {
  struct Case {
    std::string text;
    std::int32_t value;
  };
  // Blanks may lead, then one sign, then $ for hexadecimal, so "-$10" is -16. The sign counts
  // towards the range: "-$80000000" is INT32_MIN, but "$80000000" gives 0.
  const std::vector<Case> cases = {
      {"42", 42},
      {"0", 0},
      {"   42", 42},
      {"+42", 42},
      {"-42", -42},
      {"  -7", -7},
      {"0042", 42},
      {"000000000000000000000000000042", 42},
      {"$1F", 31},
      {"$ff", 255},
      {"$00000000000000000010", 16},
      {"-$10", -16},
      {"+$A", 10},
      {"  $7D0", 2000},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"$7FFFFFFF", 2147483647},
      {"-$80000000", INT32_MIN},
      // Beyond the 32-bit signed range.
      {"2147483648", 0},
      {"-2147483649", 0},
      {"$80000000", 0},
      {"$FFFFFFFF", 0},
      {"99999999999999999999999999999", 0},
      // Not a whole number from first blank to last character.
      {"", 0},
      {"   ", 0},
      {"-", 0},
      {"+", 0},
      {"$", 0},
      {"-$", 0},
      {"42 ", 0},
      {"42a", 0},
      {"4 2", 0},
      {"- 5", 0},
      {"--5", 0},
      {"+-5", 0},
      {"$-5", 0},
      {"$G", 0},
      {"1F", 0},
      {"12.5", 0},
      {"1e3", 0},
      {"\t42", 0},
      {"$$1", 0},
  };
  for (const Case& c : cases) {
    // The quotes make blanks visible in a failure, as "42" and "42 " differ only there.
    EXPECT_EQ(ParseWholeNumber(c.text), c.value) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace vlnoskop
