#include "platform/kamenicky.h"

#include <gtest/gtest.h>

namespace vlnoskop {
namespace {

TEST(Kamenicky, AllBytesRoundTripThroughUnicode) {
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<std::uint8_t>(b);
    const auto back = UnicodeToKam(KamToUnicode(byte));
    ASSERT_TRUE(back.has_value()) << "byte " << b;
    EXPECT_EQ(*back, byte) << "byte " << b;
  }
}

TEST(Kamenicky, LiteralsConvertAtCompileTime) {
  constexpr std::string_view text = "Žena ľúto ŤÝ"_kam;
  static_assert(text.size() == 12);
  EXPECT_EQ(KamToUtf8(text), "Žena ľúto ŤÝ");
  EXPECT_EQ(static_cast<unsigned char>(text[0]), 0x92);  // Ž
}

TEST(Kamenicky, Utf8ToKamDropsLettersTheCodePageLacks) {
  EXPECT_EQ(KamToUtf8(Utf8ToKam("a€bč")), "abč");
  EXPECT_EQ(Utf8ToKam("\xC5"), "");  // cut in half
}

TEST(Kamenicky, Utf8DecodingRefusesWhatIsNoCharacter) {
  struct Case {
    const char* bytes;
    bool valid;
    std::size_t length;
  } const cases[] = {
      {"a", true, 1},
      {"\xC5\xBE", true, 2},           // ž
      {"\xE2\x82\xAC", true, 3},       // €
      {"\xF0\x9F\x98\x80", true, 4},   // an emoji
      {"\xC0\xAF", false, 2},          // "/" in an overlong form
      {"\xE0\x80\xAF", false, 3},      // the same in three bytes
      {"\xED\xA0\x80", false, 3},      // a surrogate
      {"\xF4\x90\x80\x80", false, 4},  // above U+10FFFF
      {"\xC5"
       "a",
       false, 1},          // cut off by an ASCII byte
      {"\xBF", false, 1},  // a continuation byte alone
  };
  for (const auto& c : cases) {
    const Utf8Char u = DecodeUtf8(c.bytes);
    EXPECT_EQ(u.valid, c.valid) << c.bytes;
    EXPECT_EQ(u.length, c.length) << c.bytes;
  }
  EXPECT_EQ(Utf8ToKam("\xC0\xAF."), ".");
}

}  // namespace
}  // namespace vlnoskop
