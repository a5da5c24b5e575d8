#include "platform/quoted_text.h"

#include <cstdio>
#include <utility>

#include "platform/kamenicky.h"

namespace vlnoskop {

namespace {

// Characters that show as nothing or as a plain blank, so that a reader of
// the message could not tell them from no character or from a space: the
// no-break and other spaces, the zero-width and joining characters, the
// marks of writing direction, the byte order mark, the variation selectors
// and fillers, the tags. Ranges of code points, in order.
constexpr std::pair<char32_t, char32_t> kInvisibleRanges[] = {
    {0x00A0, 0x00A0}, {0x00AD, 0x00AD},   {0x034F, 0x034F},   {0x061C, 0x061C},   {0x115F, 0x1160},
    {0x17B4, 0x17B5}, {0x180B, 0x180F},   {0x2000, 0x200F},   {0x2028, 0x202F},   {0x205F, 0x206F},
    {0x3000, 0x3000}, {0x3164, 0x3164},   {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0},
    {0xFFF0, 0xFFFB}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
};

bool IsInvisible(char32_t cp) {
  for (const auto& [first, last] : kInvisibleRanges) {
    if (cp < first) return false;
    if (cp <= last) return true;
  }
  return false;
}

// Escapes the text's characters, stopping after `longest` of them; says
// whether it stopped before the end.
bool AppendEscaped(std::string& out, std::string_view text, std::size_t longest,
                   bool invisible_too = true) {
  std::size_t shown = 0;
  for (std::size_t i = 0; i < text.size(); ++shown) {
    if (shown == longest) return true;
    const Utf8Char c = DecodeUtf8(text.substr(i));
    if (c.valid && invisible_too && IsInvisible(c.cp)) {
      char code[16];
      std::snprintf(code, sizeof code, "\\u{%X}", static_cast<unsigned>(c.cp));
      out += code;
      i += c.length;
      continue;
    }
    if (c.valid && c.cp >= 0x20 && c.cp != 0x7F && !(c.cp >= 0x80 && c.cp < 0xA0)) {
      out.append(text.substr(i, c.length));
      i += c.length;
      continue;
    }
    // A control character (each of its bytes escaped, as a C1 character in
    // UTF-8 is two), or a byte that begins no character.
    const std::size_t length = c.valid ? c.length : 1;
    for (std::size_t k = 0; k < length; ++k) {
      const auto byte = static_cast<unsigned char>(text[i + k]);
      if (byte == '\n') {
        out += "\\n";
      } else if (byte == '\t') {
        out += "\\t";
      } else if (byte == '\r') {
        out += "\\r";
      } else {
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02x", byte);
        out += hex;
      }
    }
    i += length;
  }
  return false;
}

}  // namespace

std::string Escaped(std::string_view text) {
  std::string out;
  AppendEscaped(out, text, std::string_view::npos);
  return out;
}

bool IsPlainText(std::string_view text) {
  std::string out;
  AppendEscaped(out, text, std::string_view::npos, false);
  return out == text;
}

std::string Quoted(std::string_view text) {
  std::string out = "'";
  if (AppendEscaped(out, text, kLongestQuoted)) out += "…";
  return out + "'";
}

}  // namespace vlnoskop
