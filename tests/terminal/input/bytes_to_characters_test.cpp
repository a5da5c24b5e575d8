// Typed characters put together from the bytes a terminal sends, one byte
// at a time as the reads deliver them, broken input included.
#include "terminal/input/bytes_to_characters.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace vlnoskop {
namespace {

std::u32string FeedAll(Utf8Assembler& a, std::string_view bytes) {
  std::u32string out;
  for (char c : bytes) {
    if (const auto ch = a.Feed(static_cast<std::uint8_t>(c))) out += *ch;
  }
  return out;
}

TEST(Utf8Assembler, CharactersBrokenBytesAndTheKeysAfterThem) {
  struct Case {
    std::string_view bytes;
    std::u32string chars;
  };
  const std::vector<Case> cases = {
      {"a1.", U"a1."},
      {"\xc3\xa1", U"\u00e1"},              // á: two bytes
      {"\xe2\x82\xac", U"\u20ac"},          // €: three
      {"\xf0\x9f\x98\x80", U"\U0001f600"},  // four
      {"\xff\x31", U"1"},                   // no UTF-8 byte: dropped, the key after it kept
      {"\x80\xbf\x61", U"a"},               // continuation bytes alone
      {"\xc3\x33", U"3"},                   // a lead byte cut off by a character
      {"\xe2\x82\x1b", U"\x1b"},            // ... or by an escape
      {"\xe2\xc3\xa1", U"\u00e1"},          // ... or by another lead byte
      {"\xc0\x8d\xe0\x80\xaf", U""},        // overlong forms (CR, "/")
      {"\xed\xa0\x80", U""},                // a surrogate
      {"\xf4\x90\x80\x80", U""},            // beyond U+10FFFF
      {"\xf8\x88\x80\x80\x80\x62", U"b"},   // a five-byte form that UTF-8 does not have
  };
  for (const Case& c : cases) {
    Utf8Assembler a;
    EXPECT_EQ(FeedAll(a, c.bytes), c.chars) << testing::PrintToString(std::string(c.bytes));
  }
}

TEST(Utf8Assembler, ACharacterCutBetweenReadsIsWaitedFor) {
  Utf8Assembler a;
  EXPECT_EQ(FeedAll(a, "x\xe2"), U"x");
  EXPECT_EQ(FeedAll(a, "\x82"), U"");
  EXPECT_EQ(FeedAll(a, "\xac\x79"), U"\u20acy");
}

TEST(Utf8Assembler, AKeyInBetweenForgetsTheCharacterBegun) {
  Utf8Assembler a;
  EXPECT_EQ(FeedAll(a, "\xc3"), U"");
  a.Reset();
  EXPECT_EQ(FeedAll(a, "\xa1\x7a"), U"z");
}

}  // namespace
}  // namespace vlnoskop
