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
      {"\xc2\xa1", "\xc2\xa1"},  // the first visible character after C1
      {"\xff\xfe", "\\xff\\xfe"},
      {"ab\xc5", "ab\\xc5"},                // a character cut short
      {"\xc0\xaf", "\\xc0\\xaf"},           // an overlong form
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},  // a surrogate
  };
  for (const auto& c : cases) EXPECT_EQ(Escaped(c.text), c.escaped) << c.escaped;
}

// A character that shows as nothing or as a plain blank is named by its code
// point, so that the reader of a message sees that it is there; the
// characters beside each range are kept.
TEST(Escaped, InvisibleCharactersByTheirCodePoint) {
  const struct {
    std::string text;
    std::string escaped;
  } cases[] = {
      {"1.3.1995\xef\xbb\xbf", "1.3.1995\\u{FEFF}"},  // a byte order mark
      {"1.\xc2\xa0"
       "3.1995",
       "1.\\u{A0}3.1995"},                                       // a no-break space
      {"\xc2\xad", "\\u{AD}"},                                   // a soft hyphen
      {"\xe2\x80\x8b\xe2\x80\x8d", "\\u{200B}\\u{200D}"},        // zero width space, joiner
      {"\xe2\x80\x8e\xe2\x80\xae", "\\u{200E}\\u{202E}"},        // direction marks
      {"\xe2\x80\xaf\xe2\x81\xa0", "\\u{202F}\\u{2060}"},        // narrow no-break, word joiner
      {"\xe3\x80\x80", "\\u{3000}"},                             // an ideographic space
      {"\xef\xb8\x8f", "\\u{FE0F}"},                             // a variation selector
      {"\xf3\xa0\x80\x81", "\\u{E0001}"},                        // a tag
      {"\xe2\x80\x90\xe2\x80\xa7", "\xe2\x80\x90\xe2\x80\xa7"},  // a hyphen, a hyphenation point
      {"\xef\xbb\xbe\xef\xbc\x81", "\xef\xbb\xbe\xef\xbc\x81"},  // beside the mark
  };
  for (const auto& c : cases) EXPECT_EQ(Escaped(c.text), c.escaped) << c.escaped;
  // A title may hold them: only controls and bytes that are no UTF-8 are
  // no plain text.
  EXPECT_TRUE(IsPlainText("Jana\xc2\xa0Nov\xc3\xa1kov\xc3\xa1"));
  EXPECT_FALSE(IsPlainText("Jana\x1b"));
  EXPECT_FALSE(IsPlainText("Jana\xff"));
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
