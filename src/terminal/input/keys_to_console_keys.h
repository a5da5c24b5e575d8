// The last step of the input: a key (a character, or a key code that curses
// recognised) becomes the key bytes of the PC keyboard that the console
// hands out. A typed character becomes its Kamenický byte, a function or
// cursor key becomes 0 followed by the PC's scan code. Pure functions, so
// that the whole table can be tested without a terminal.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace vlnoskop {

// One key from curses: a character (assembled from the bytes wgetch gives),
// or a key code when curses recognised a function or cursor key.
struct CursesInput {
  bool is_key_code = false;
  std::uint32_t value = 0;  // the character (a code point) or the key code
};

// At most two key bytes: nothing for a key the PC keyboard cannot type,
// one byte for a character, 0 and a scan code for a special key.
struct DosKey {
  std::array<std::uint8_t, 2> bytes{};
  int count = 0;

  friend bool operator==(const DosKey&, const DosKey&) = default;
};

// Key codes that curses assigns at run time (the terminfo extensions such as
// kLFT5 for Ctrl+Left), each with the PC scan code it stands for.
using ExtendedKeyCodes = std::map<int, std::uint8_t>;

// The terminfo names of those extended keys and their PC scan codes.
struct NamedKey {
  const char* terminfo_name;
  std::uint8_t scan_code;
};
inline constexpr std::array<NamedKey, 22> kNamedExtendedKeys = {{
    // Ctrl with the cursor keys.
    {"kLFT5", 0x73},
    {"kRIT5", 0x74},
    {"kUP5", 0x8D},
    {"kDN5", 0x91},
    {"kHOM5", 0x77},
    {"kEND5", 0x75},
    {"kPRV5", 0x84},
    {"kNXT5", 0x76},
    {"kIC5", 0x92},
    {"kDC5", 0x93},
    // Alt with the cursor keys.
    {"kLFT3", 0x9B},
    {"kRIT3", 0x9D},
    {"kUP3", 0x98},
    {"kDN3", 0xA0},
    {"kHOM3", 0x97},
    {"kEND3", 0x9F},
    {"kPRV3", 0x99},
    {"kNXT3", 0xA1},
    {"kIC3", 0xA2},
    {"kDC3", 0xA3},
    // Shift with Up and Down: on the PC these are the plain keys.
    {"kUP", 0x48},
    {"kDN", 0x50},
}};

// Reports the terminal sends of itself that are no keys: focus gained and
// lost (CSI I, CSI O, sent once CSI ? 1004 h asked for them). Curses is
// taught each sequence as a key code of its own, far above its own codes
// and those it assigns at run time; DecodeKey gives no key for them.
enum class TerminalReport : std::uint8_t { kNone, kFocusIn, kFocusOut };
struct ReportSequence {
  std::string_view bytes;
  int key_code;
  TerminalReport report;
};
inline constexpr std::array<ReportSequence, 2> kReportSequences = {{
    {"\x1b[I", 0x7000, TerminalReport::kFocusIn},
    {"\x1b[O", 0x7001, TerminalReport::kFocusOut},
}};
// The report a curses key code stands for (kNone: a key, or nothing known).
TerminalReport ReportOfKeyCode(int key_code);

// The PC key for one curses read. Enter (13, 10 or the keypad's Enter) is 13,
// Backspace (127, 8 or KEY_BACKSPACE) is 8; a character the code page lacks
// and an unknown key code give nothing. NUL (Ctrl+@) is the PC's 0, 3 so that
// it cannot be taken for the start of a special key.
DosKey DecodeKey(CursesInput input, const ExtendedKeyCodes& extended = {});

// The curses key code of a whole escape sequence as the terminal sends it, a
// negative number when the sequence only begins a key, or 0 when it is no
// key and begins none (key_defined in the terminal console).
using SequenceLookup = std::function<int(std::string_view)>;

// Decodes raw terminal bytes (those read past curses, e.g. while asking the
// terminal about graphics) into PC key bytes, in order: UTF-8 characters as
// DecodeKey does, escape sequences by the longest one that lookup knows; an
// escape that starts no known sequence is the Escape key itself.
std::string DecodeRawKeys(std::string_view bytes, const SequenceLookup& lookup,
                          const ExtendedKeyCodes& extended = {});

}  // namespace vlnoskop
