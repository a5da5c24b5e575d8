#include "terminal/input/keys_to_console_keys.h"

#define NCURSES_NOMACROS
#include <curses.h>

#include "platform/console.h"
#include "platform/kamenicky.h"

namespace vlnoskop {

namespace {

DosKey Byte(std::uint8_t b) {
  return DosKey{{b, 0}, 1};
}
DosKey Special(std::uint8_t scan) {
  return DosKey{{key::kExtended, scan}, 2};
}

// Function keys as terminfo numbers them: F1-F12 plain, F13-F24 with Shift,
// F25-F36 with Ctrl, F37-F48 with Ctrl+Shift, F49-F60 with Alt, F61-F63 with
// Alt+Shift. The PC has no codes of its own for Ctrl+Shift and Alt+Shift; the
// BIOS reports those as Ctrl and Alt.
std::uint8_t FunctionKeyScan(int n) {
  int modifier = (n - 1) / 12;  // 0 none, 1 Shift, 2 Ctrl, 3 Ctrl+Shift, 4 Alt, 5 Alt+Shift
  const int f = (n - 1) % 12 + 1;
  if (modifier == 3) modifier = 2;
  if (modifier == 5) modifier = 4;
  // F1..F10 base codes and F11/F12 codes for none, Shift, Ctrl, -, Alt.
  static constexpr std::uint8_t kLow[5] = {0x3B, 0x54, 0x5E, 0, 0x68};
  static constexpr std::uint8_t kHigh[5] = {0x85, 0x87, 0x89, 0, 0x8B};
  if (f <= 10) return static_cast<std::uint8_t>(kLow[modifier] + (f - 1));
  return static_cast<std::uint8_t>(kHigh[modifier] + (f - 11));
}

std::uint8_t CursorKeyScan(int code) {
  switch (code) {
    case KEY_UP:
    case KEY_SR:
      return key::kUp;
    case KEY_DOWN:
    case KEY_SF:
      return key::kDown;
    case KEY_LEFT:
    case KEY_SLEFT:
      return key::kLeft;
    case KEY_RIGHT:
    case KEY_SRIGHT:
      return key::kRight;
    case KEY_HOME:
    case KEY_SHOME:
    case KEY_FIND:
    case KEY_A1:
      return key::kHome;
    case KEY_END:
    case KEY_SEND:
    case KEY_SELECT:
    case KEY_C1:
      return key::kEnd;
    case KEY_PPAGE:
    case KEY_SPREVIOUS:
    case KEY_A3:
      return key::kPgUp;
    case KEY_NPAGE:
    case KEY_SNEXT:
    case KEY_C3:
      return key::kPgDn;
    case KEY_IC:
    case KEY_SIC:
      return key::kIns;
    case KEY_DC:
    case KEY_SDC:
      return key::kDel;
    case KEY_B2:
      return 0x4C;  // the keypad's centre key
    case KEY_BTAB:
      return 0x0F;  // Shift+Tab
    default:
      return 0;
  }
}

}  // namespace

TerminalReport ReportOfKeyCode(int key_code) {
  for (const ReportSequence& r : kReportSequences) {
    if (r.key_code == key_code) return r.report;
  }
  return TerminalReport::kNone;
}

DosKey DecodeKey(CursesInput input, const ExtendedKeyCodes& extended) {
  if (input.is_key_code) {
    const int code = static_cast<int>(input.value);
    if (code == KEY_ENTER) return Byte(key::kEnter);
    if (code == KEY_BACKSPACE) return Byte(key::kBackspace);
    if (code >= KEY_F(1) && code <= KEY_F(63)) return Special(FunctionKeyScan(code - KEY_F0));
    if (const std::uint8_t scan = CursorKeyScan(code)) return Special(scan);
    if (const auto it = extended.find(code); it != extended.end()) return Special(it->second);
    return {};
  }
  const char32_t ch = input.value;
  switch (ch) {
    case 0:
      return Special(3);  // Ctrl+@: the PC's NUL key
    case 10:
    case 13:
      return Byte(key::kEnter);
    case 8:
    case 127:
      return Byte(key::kBackspace);
    default:
      break;
  }
  if (const auto byte = UnicodeToKam(ch)) return Byte(*byte);
  return {};
}

namespace {

void Append(std::string& out, DosKey k) {
  for (int i = 0; i < k.count; ++i) out += static_cast<char>(k.bytes[i]);
}

}  // namespace

std::string DecodeRawKeys(std::string_view bytes, const SequenceLookup& lookup,
                          const ExtendedKeyCodes& extended) {
  // No terminal key sequence is longer than this.
  constexpr std::size_t kLongestSequence = 16;
  std::string out;
  std::size_t i = 0;
  while (i < bytes.size()) {
    if (bytes[i] == '\x1b') {
      std::size_t best_len = 0;
      int best_code = 0;
      const std::size_t limit = std::min(kLongestSequence, bytes.size() - i);
      for (std::size_t len = 2; len <= limit; ++len) {
        const int code = lookup ? lookup(bytes.substr(i, len)) : 0;
        if (code > 0) {
          best_len = len;
          best_code = code;
        }
      }
      if (best_len > 0) {
        Append(out, DecodeKey({true, static_cast<std::uint32_t>(best_code)}, extended));
        i += best_len;
      } else {
        out += static_cast<char>(key::kEscape);
        ++i;
      }
      continue;
    }
    const Utf8Char c = DecodeUtf8(bytes.substr(i));
    if (c.valid) Append(out, DecodeKey({false, c.cp}, extended));
    i += c.length;
  }
  return out;
}

}  // namespace vlnoskop
