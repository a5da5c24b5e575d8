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

}  // namespace
}  // namespace vlnoskop
