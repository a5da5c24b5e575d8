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
CalendarDate ReadDate(Console& console) {
  TextScreen& screen = console.Screen();
  EntryLine line;
  std::uint8_t k = 0;
  do {
    ShowCursor(console);
    k = console.ReadKey();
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
    } else if (line.length < kEntryLineChars) {
      screen.WriteChar(k);
      line.chars[line.length++] = static_cast<char>(k);
    }
    HideCursor(console);
  } while (k != key::kEnter);
  return ParseDateLine(line.Text());
}

}  // namespace vlnoskop
