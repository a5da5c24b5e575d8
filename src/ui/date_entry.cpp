#include "ui/date_entry.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "calendar/calendar.h"
#include "ui/conventions.h"

namespace vlnoskop {

namespace {

// The typed line of ReadDate. It holds 100 characters; the key that would be
// the 101st is not taken (see ReadDate).
constexpr std::size_t kEntryLineChars = 100;

struct EntryLine {
  std::array<char, kEntryLineChars> chars{};
  std::size_t length = 0;  // the write position is length + 1

  std::string_view Text() const { return std::string_view(chars.data(), length); }
};

}  // namespace

// Every key is echoed with the console's own rules and becomes part of the
// line, control characters and both bytes of a special key included. Where
// the line buffer leaves the choice open, this editor does the following:
// - The line holds 100 characters. Once it is full, further keys other than
//   Backspace and Enter are neither stored nor echoed.
// - Backspace with nothing typed is ignored (no echo): its echo would step
//   back into the answer line and erase the prompt's characters one by one.
// - Backspace and Enter are not kept in the line: an erased place is
//   overwritten by the next key, and the line ends before the Enter.
// Backspace moves by the console's rule, which stops at column 1: once a
// long line has wrapped onto the next row, erasing back past that column
// leaves the character in column 80 of the row above on the screen.
// A paste types the printable characters of its first line, up to the
// room the line has left.
CalendarDate ReadDate(Console& console) {
  TextScreen& screen = console.Screen();
  EntryLine line;
  // Takes one key; true when it was the Enter that ends the line.
  const auto take = [&](std::uint8_t k) {
    if (k == key::kBackspace) {
      if (line.length > 0) {
        // The echoed Backspace puts the cursor on the last typed character;
        // a blank and another Backspace erase it and leave the cursor there.
        screen.WriteChar(k);
        --line.length;
        screen.WriteChar(' ');
        screen.WriteChar(key::kBackspace);
      }
    } else if (k == key::kEnter) {
      screen.WriteChar(k);  // back to column 1 of the same row
      return true;
    } else if (line.length < kEntryLineChars) {
      screen.WriteChar(k);
      line.chars[line.length++] = static_cast<char>(k);
    }
    return false;
  };
  bool ended = false;
  while (!ended) {
    ShowCursor(console);
    const std::uint8_t k = console.ReadKeyOrPaste();
    if (k == key::kExtended) {
      const std::uint8_t scan = console.ReadKeyOrPaste();
      if (scan == key::kPaste) {
        // A paste types its line's printable characters, as far as the
        // line has room.
        for (const char c : TypeablePaste(console.TakePaste(), kEntryLineChars - line.length))
          take(static_cast<std::uint8_t>(c));
      } else {
        ended = take(k) || take(scan);
      }
    } else {
      ended = take(k);
    }
    HideCursor(console);
  }
  return ParseDateLine(line.Text());
}

}  // namespace vlnoskop
