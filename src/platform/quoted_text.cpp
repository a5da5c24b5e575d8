#include "platform/quoted_text.h"

#include <cstdio>

#include "platform/kamenicky.h"

namespace vlnoskop {

namespace {

// Escapes the text's characters, stopping after `longest` of them; says
// whether it stopped before the end.
bool AppendEscaped(std::string& out, std::string_view text, std::size_t longest) {
  std::size_t shown = 0;
  for (std::size_t i = 0; i < text.size(); ++shown) {
    if (shown == longest) return true;
    const Utf8Char c = DecodeUtf8(text.substr(i));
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

std::string Quoted(std::string_view text) {
  std::string out = "'";
  if (AppendEscaped(out, text, kLongestQuoted)) out += "…";
  return out + "'";
}

}  // namespace vlnoskop
