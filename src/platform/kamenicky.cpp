/*
 * Converts between Kamenický bytes and UTF-8 at run time, one character at a time. Both outward
 * conversions end in AppendUtf8 and differ only in the lookup: KamToUtf8 keeps control codes as
 * they are, while KamToDisplayUtf8 replaces them with visible glyphs. Text for display therefore
 * does not convert back to the same bytes.
 */
#include "platform/kamenicky.h"

namespace vlnoskop {

namespace {
// The PC's glyphs for the control bytes 0x00..0x1F.
constexpr char32_t kControlGlyphs[32] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
};
}  // namespace

char32_t KamDisplayGlyph(std::uint8_t byte) {
  if (byte < 0x20) return kControlGlyphs[byte];
  if (byte == 0x7F) return 0x2302;
  return KamToUnicode(byte);
}

// The lead byte carries the top bits and each following byte six more: U+010D becomes C4 8D, from
// 0x10D >> 6 = 4 and the low bits 0x0D.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string KamToUtf8(std::string_view kam) {
  std::string out;
  out.reserve(kam.size() * 2);
  for (char c : kam) AppendUtf8(out, KamToUnicode(static_cast<std::uint8_t>(c)));
  return out;
}

std::string KamToDisplayUtf8(std::string_view kam) {
  std::string out;
  // Two bytes per character is only a starting size; a glyph such as U+263A takes three, and the
  // string grows as needed.
  out.reserve(kam.size() * 2);
  for (char c : kam) AppendUtf8(out, KamDisplayGlyph(static_cast<std::uint8_t>(c)));
  return out;
}

std::string Utf8ToKam(std::string_view utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const Utf8Char c = DecodeUtf8(utf8.substr(i));
    if (c.valid) {
      if (auto byte = UnicodeToKam(c.cp)) out += static_cast<char>(*byte);
    }
    // The length is at least 1 even for a broken character, so the loop always moves on. For E2 82
    // followed by "A" it is 2: the fragment is dropped and the "A" is kept.
    i += c.length;
  }
  return out;
}

}  // namespace vlnoskop
