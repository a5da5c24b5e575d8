// A text the user gave (an argument, a setting, a line of input), made safe
// to put into a one-line message on a terminal: its control characters and
// the bytes that are no UTF-8 escaped, and a long text cut short.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vlnoskop {

// The most characters of a text that Quoted shows; a longer text is cut
// there and "…" follows, so that a message stays a line a reader can take
// in, whatever the user gave.
inline constexpr std::size_t kLongestQuoted = 60;

// The text with its control characters (C0, DEL and C1, also when written
// in UTF-8) and every byte that begins no UTF-8 character written as \n,
// \t, \r or \xNN (lower-case hex digits), so that it is one line and nothing
// in it acts on a terminal; and every character that shows as nothing or as
// a blank (a no-break space, a byte order mark, a zero-width joiner, ...)
// written as \u{XXXX} (its code point in upper-case hex: \u{A0}, \u{FEFF}),
// so that the reader sees it is there. Nothing else changes.
std::string Escaped(std::string_view text);

// Whether the text is UTF-8 without control characters (invisible
// characters are taken): what may stand in a title.
bool IsPlainText(std::string_view text);

// The text in single quotes, escaped as by Escaped; after kLongestQuoted
// characters (an escaped character counts as one) the rest is left out and "…"
// stands inside the quotes.
std::string Quoted(std::string_view text);

}  // namespace vlnoskop
