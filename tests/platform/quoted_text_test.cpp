#include "platform/quoted_text.h"

#include <gtest/gtest.h>

#include <string>

namespace vlnoskop {
namespace {

TEST(Escaped, ControlsAndBytesThatAreNoUtf8) {
  const struct {
    std::string text;
    std::string escaped;
  } cases[] = {
      {"1.3.1995", "1.3.1995"},
      {"Ťažký deň \\ 'x'", "Ťažký deň \\ 'x'"},  // letters, backslash and quotes kept
      {"a\nb\tc\rd", "a\\nb\\tc\\rd"},
      {"\x1b[2J\x07\x7f", "\\x1b[2J\\x07\\x7f"},
      {std::string("\0x", 2), "\\x00x"},
      {"\x9b"
       "31m",
       "\\x9b31m"},  // C1 as a byte (8-bit CSI)
      {"\xc2\x9b"
       "31m",
       "\\xc2\\x9b31m"},         // C1 in UTF-8
      {"\xc2\xa0", "\xc2\xa0"},  // the first character after C1
      {"\xff\xfe", "\\xff\\xfe"},
      {"ab\xc5", "ab\\xc5"},                // a character cut short
      {"\xc0\xaf", "\\xc0\\xaf"},           // an overlong form
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},  // a surrogate
  };
  for (const auto& c : cases) EXPECT_EQ(Escaped(c.text), c.escaped) << c.escaped;
}

TEST(Quoted, CutsALongTextAfterItsSixtiethCharacter) {
  EXPECT_EQ(Quoted(""), "''");
  EXPECT_EQ(Quoted("a\nb"), "'a\\nb'");
  const std::string sixty(kLongestQuoted, 'x');
  EXPECT_EQ(Quoted(sixty), "'" + sixty + "'");
  EXPECT_EQ(Quoted(sixty + "y"), "'" + sixty + "…'");
  EXPECT_EQ(Quoted(std::string(3'000'000, 'z')), "'" + std::string(kLongestQuoted, 'z') + "…'");
  // Characters are counted, not bytes: no letter is split, and an escaped
  // control counts as one.
  std::string letters;
  for (std::size_t i = 0; i < kLongestQuoted + 5; ++i) letters += "ň";
  std::string shown;
  for (std::size_t i = 0; i < kLongestQuoted; ++i) shown += "ň";
  EXPECT_EQ(Quoted(letters), "'" + shown + "…'");
  std::string controls(kLongestQuoted + 1, '\x1b');
  std::string escaped;
  for (std::size_t i = 0; i < kLongestQuoted; ++i) escaped += "\\x1b";
  EXPECT_EQ(Quoted(controls), "'" + escaped + "…'");
}

}  // namespace
}  // namespace vlnoskop
