// The Kamenický (KEYBCS2) code page: every text inside the program is held as
// Kamenický bytes, one byte per screen column. Source code writes texts as
// UTF-8 literals with the _kam suffix; the conversion runs at compile time, so
// a letter the code page cannot hold stops the build.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vlnoskop {

#include "platform/kamenicky_table.inc"

// The Unicode character of a Kamenický byte: 0x00..0x7F are ASCII (control
// codes stay control codes), 0x80..0xFF come from the code page table.
// Together with UnicodeToKam this is a bijection on all 256 bytes.
constexpr char32_t KamToUnicode(std::uint8_t byte) {
  return byte < 0x80 ? char32_t{byte} : kKamenickyHigh[byte - 0x80];
}

// The byte of a Unicode character, or nothing when the code page lacks it.
constexpr std::optional<std::uint8_t> UnicodeToKam(char32_t cp) {
  if (cp < 0x80) return static_cast<std::uint8_t>(cp);
  for (std::size_t i = 0; i < 128; ++i) {
    if (kKamenickyHigh[i] == cp) return static_cast<std::uint8_t>(0x80 + i);
  }
  return std::nullopt;
}

// How many bytes the UTF-8 character that begins with this byte takes (1 to
// 4), or 0 when no character begins with it (a continuation byte or an
// invalid byte).
constexpr std::size_t Utf8SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;
}

// One UTF-8 character from the start of a byte run: its code point and how
// many bytes it takes. A malformed, truncated or overlong character, a
// surrogate and a value above U+10FFFF are not valid; the length then covers
// the broken part (at least one byte), so that a reader can skip it and go on.
struct Utf8Char {
  char32_t cp = 0;
  std::size_t length = 1;
  bool valid = false;
};

constexpr Utf8Char DecodeUtf8(std::string_view bytes) {
  Utf8Char c;
  if (bytes.empty()) return c;
  const auto lead = static_cast<unsigned char>(bytes[0]);
  const std::size_t length = Utf8SequenceLength(lead);
  if (length == 0) return c;
  constexpr unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  c.cp = lead & kLeadBits[length];
  for (std::size_t k = 1; k < length; ++k) {
    if (k >= bytes.size() || (static_cast<unsigned char>(bytes[k]) & 0xC0) != 0x80) {
      c.length = k;
      return c;
    }
    c.cp = (c.cp << 6) | (static_cast<unsigned char>(bytes[k]) & 0x3F);
  }
  c.length = length;
  // The smallest value that needs this many bytes: anything below is an
  // overlong form, which could smuggle in a character ("/" as C0 AF).
  constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  c.valid = c.cp >= kSmallest[length] && c.cp <= 0x10FFFF && !(c.cp >= 0xD800 && c.cp <= 0xDFFF);
  return c;
}

// What a byte looks like on the PC text screen: control bytes are shown as
// the PC's glyphs (smileys, arrows, ...), NUL as a blank, 0x7F as the house.
char32_t KamDisplayGlyph(std::uint8_t byte);

// Appends the UTF-8 form of one code point.
void AppendUtf8(std::string& out, char32_t cp);

// Kamenický bytes as UTF-8, each byte by KamToUnicode (for files and logs).
std::string KamToUtf8(std::string_view kam);
// Kamenický bytes as UTF-8 the way the screen shows them (KamDisplayGlyph).
std::string KamToDisplayUtf8(std::string_view kam);
// UTF-8 to Kamenický at run time; characters the code page lacks are dropped.
std::string Utf8ToKam(std::string_view utf8);

namespace kam_detail {

template <std::size_t N>
struct Utf8Literal {
  char text[N]{};
  consteval Utf8Literal(const char (&s)[N]) {  // NOLINT: implicit by design
    for (std::size_t i = 0; i < N; ++i) text[i] = s[i];
  }
};

// The Kamenický bytes of a literal; a UTF-8 literal of N bytes never needs
// more than N - 1 of them.
template <std::size_t N>
struct KamBytes {
  char data[N]{};
  std::size_t size = 0;
};

// Decodes the UTF-8 literal and maps each character to its byte. Reaching a
// throw in a constant evaluation makes the program ill-formed: a malformed
// literal or a letter outside the code page fails the build.
template <std::size_t N>
consteval KamBytes<N> Convert(const char (&text)[N]) {
  KamBytes<N> out{};
  const std::string_view utf8(text, N - 1);  // without the terminating NUL
  for (std::size_t i = 0; i < utf8.size();) {
    const Utf8Char c = DecodeUtf8(utf8.substr(i));
    if (!c.valid) throw "malformed UTF-8 in a _kam literal";
    const auto byte = UnicodeToKam(c.cp);
    if (!byte) throw "a letter of this text is not in the Kamenický code page";
    out.data[out.size++] = static_cast<char>(*byte);
    i += c.length;
  }
  return out;
}

template <Utf8Literal L>
struct KamStorage {
  static constexpr KamBytes<sizeof(L.text)> kValue = Convert(L.text);
};

}  // namespace kam_detail

inline namespace literals {
// "Napíš dátum"_kam is a std::string_view of Kamenický bytes in static storage.
template <kam_detail::Utf8Literal L>
constexpr std::string_view operator""_kam() {
  using S = kam_detail::KamStorage<L>;
  return std::string_view(S::kValue.data, S::kValue.size);
}
}  // namespace literals

}  // namespace vlnoskop
