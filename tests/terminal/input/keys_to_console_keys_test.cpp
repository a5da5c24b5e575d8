/*
 * Tests how curses input becomes the bytes a DOS program reads from its keyboard: a single byte
 * for a typed character of the code page, a NUL and a scan code for a special key, nothing for an
 * input without a code. DecodeKey is given single inputs built by Char and Code; DecodeRawKeys is
 * given strings of raw terminal bytes, whose escape sequences FakeLookup turns into curses codes.
 * Both accept a map of the extra key codes known only at run time. The two tables compare results
 * as Hex text, so that control bytes are readable in a failure. The last test keeps focus reports
 * apart from keys.
 */
#include "terminal/input/keys_to_console_keys.h"

#include <gtest/gtest.h>

#define NCURSES_NOMACROS
#include <curses.h>

#include <map>
#include <string>

namespace vlnoskop {
namespace {

// One row of the DecodeKey table. An empty expected string means that the input must give no bytes
// at all.
struct KeyCase {
  const char* name;
  CursesInput input;
  std::string expected;  // the key bytes
};

// Appends exactly k.count bytes one by one, so that a leading NUL stays in the string: F1 gives
// the two bytes 00 3B. Read as a C string, it would end at that NUL and look empty.
std::string Bytes(DosKey k) {
  std::string out;
  for (int i = 0; i < k.count; ++i) out += static_cast<char>(k.bytes[i]);
  return out;
}

std::string Hex(const std::string& s) {
  std::string out;
  char buf[8];
  // The bytes are taken as unsigned: 0x91 prints as "91 ", whereas a negative char would be
  // widened with its sign and print more digits. Two digits, a blank and the end mark need four of
  // the eight bytes.
  for (unsigned char c : s) {
    std::snprintf(buf, sizeof buf, "%02X ", c);
    out += buf;
  }
  return out;
}

// The flag tells a character from a key code, since the number alone cannot: 600 is a letter when
// it comes from Char and a function key code when it comes from Code.
CursesInput Char(char32_t c) {
  return {false, static_cast<std::uint32_t>(c)};
}
CursesInput Code(int c) {
  return {true, static_cast<std::uint32_t>(c)};
}
// The length 1 is needed: from "\0" alone std::string would stop at the NUL and be empty, and only
// the scan code would remain.
std::string Ext(int scan) {
  return std::string("\0", 1) + static_cast<char>(scan);
}

// The function key rows count twelve keys to a modifier: KEY_F(13) is Shift+F1, KEY_F(25) Ctrl+F1,
// KEY_F(37) would be Ctrl+Shift+F1 and KEY_F(49) Alt+F1. So KEY_F(38) is Ctrl+Shift+F2 and shares
// 0x5F with Ctrl+F2, one above the 0x5E of Ctrl+F1.
TEST(DecodeKey, Table) {
  const KeyCase cases[] = {
      // Typed characters: ASCII as itself, letters of the code page as its bytes.
      {"a", Char('a'), "a"},
      {"C", Char('C'), "C"},
      {"digit", Char('7'), "7"},
      {"blank", Char(' '), " "},
      {"tab", Char('\t'), "\t"},
      {"Ctrl+A", Char(1), "\x01"},
      {"Escape", Char(27), "\x1b"},
      {"ž", Char(U'ž'), "\x91"},
      {"Ž", Char(U'Ž'), "\x92"},
      {"č", Char(U'č'), "\x87"},
      {"á", Char(U'á'), "\xA0"},
      {"ô", Char(U'ô'), "\x93"},
      {"€ is not in the code page", Char(U'€'), ""},
      {"a CJK letter is not either", Char(U'漢'), ""},
      {"a combining accent", Char(0x0301), ""},
      // Enter and Backspace whatever the terminal sends.
      {"CR", Char('\r'), "\r"},
      {"LF", Char('\n'), "\r"},
      {"KEY_ENTER", Code(KEY_ENTER), "\r"},
      {"DEL", Char(127), "\b"},
      {"BS", Char(8), "\b"},
      {"KEY_BACKSPACE", Code(KEY_BACKSPACE), "\b"},
      // Ctrl+@ is not the start of a special key.
      {"NUL", Char(0), Ext(3)},
      // Function keys and their Shift, Ctrl and Alt forms.
      {"F1", Code(KEY_F(1)), Ext(0x3B)},
      {"F5", Code(KEY_F(5)), Ext(0x3F)},
      {"F10", Code(KEY_F(10)), Ext(0x44)},
      {"F11", Code(KEY_F(11)), Ext(0x85)},
      {"F12", Code(KEY_F(12)), Ext(0x86)},
      {"Shift+F1", Code(KEY_F(13)), Ext(0x54)},
      {"Shift+F10", Code(KEY_F(22)), Ext(0x5D)},
      {"Shift+F11", Code(KEY_F(23)), Ext(0x87)},
      {"Shift+F12", Code(KEY_F(24)), Ext(0x88)},
      {"Ctrl+F1", Code(KEY_F(25)), Ext(0x5E)},
      {"Ctrl+F10", Code(KEY_F(34)), Ext(0x67)},
      {"Ctrl+F11", Code(KEY_F(35)), Ext(0x89)},
      {"Ctrl+F12", Code(KEY_F(36)), Ext(0x8A)},
      {"Ctrl+Shift+F2 as Ctrl+F2", Code(KEY_F(38)), Ext(0x5F)},
      {"Alt+F1", Code(KEY_F(49)), Ext(0x68)},
      {"Alt+F10", Code(KEY_F(58)), Ext(0x71)},
      {"Alt+F11", Code(KEY_F(59)), Ext(0x8B)},
      {"Alt+F12", Code(KEY_F(60)), Ext(0x8C)},
      {"Alt+Shift+F3 as Alt+F3", Code(KEY_F(63)), Ext(0x6A)},
      // Cursor keys.
      {"Up", Code(KEY_UP), Ext(0x48)},
      {"Down", Code(KEY_DOWN), Ext(0x50)},
      {"Left", Code(KEY_LEFT), Ext(0x4B)},
      {"Right", Code(KEY_RIGHT), Ext(0x4D)},
      {"Home", Code(KEY_HOME), Ext(0x47)},
      {"End", Code(KEY_END), Ext(0x4F)},
      {"PgUp", Code(KEY_PPAGE), Ext(0x49)},
      {"PgDn", Code(KEY_NPAGE), Ext(0x51)},
      {"Ins", Code(KEY_IC), Ext(0x52)},
      {"Del", Code(KEY_DC), Ext(0x53)},
      {"Find (Home of VT keypads)", Code(KEY_FIND), Ext(0x47)},
      {"Select (End of VT keypads)", Code(KEY_SELECT), Ext(0x4F)},
      {"keypad top left", Code(KEY_A1), Ext(0x47)},
      {"keypad centre", Code(KEY_B2), Ext(0x4C)},
      {"keypad bottom right", Code(KEY_C3), Ext(0x51)},
      {"Shift+Left as Left", Code(KEY_SLEFT), Ext(0x4B)},
      {"Shift+Tab", Code(KEY_BTAB), Ext(0x0F)},
      // Keys the PC keyboard has no code for.
      {"mouse", Code(KEY_MOUSE), ""},
      {"resize", Code(KEY_RESIZE), ""},
      {"F0", Code(KEY_F(0)), ""},
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(Hex(Bytes(DecodeKey(c.input))), Hex(c.expected)) << c.name;
  }
}

TEST(DecodeKey, ExtendedCodesFromTheTerminal) {
  // Codes that curses hands out at run time for kLFT5 and the like.
  const ExtendedKeyCodes extended = {{600, 0x73}, {601, 0x91}};
  EXPECT_EQ(Bytes(DecodeKey(Code(600), extended)), Ext(0x73));
  EXPECT_EQ(Bytes(DecodeKey(Code(601), extended)), Ext(0x91));
  // A code that is not in the map gives no bytes, and neither does 600 when no map is passed: its
  // meaning comes from the map alone.
  EXPECT_EQ(Bytes(DecodeKey(Code(602), extended)), "");
  EXPECT_EQ(Bytes(DecodeKey(Code(600))), "");
}

TEST(DecodeKey, NamedExtendedKeysAreDistinctNames) {
  std::map<std::string, int> seen;
  for (const NamedKey& k : kNamedExtendedKeys) {
    // The increment returns the count before it, so the first sight of a name gives 0 and a
    // repeated one gives 1 and fails.
    EXPECT_EQ(seen[k.terminfo_name]++, 0) << k.terminfo_name;
    EXPECT_NE(k.scan_code, 0) << k.terminfo_name;
  }
}

// A terminal that knows a few xterm sequences.
int FakeLookup(std::string_view seq) {
  // The transparent std::less<> lets find take the string_view as it is; with the default
  // comparison the call would need a std::string.
  static const std::map<std::string, int, std::less<>> kSeqs = {
      {"\x1bOP", KEY_F(1)},
      {"\x1b[A", KEY_UP},
      {"\x1b[1;2P", KEY_F(13)},
      {"\x1b[15~", KEY_F(5)},
      {"\x1b[1;5D", 600},
      // As the terminal input teaches curses the focus reports.
      {"\x1b[I", kReportSequences[0].key_code},
      {"\x1b[O", kReportSequences[1].key_code},
  };
  const auto it = kSeqs.find(seq);
  // 0 stands for an unknown sequence. The "\x1bq" row relies on it: Escape and the letter then
  // come through as two typed characters.
  return it == kSeqs.end() ? 0 : it->second;
}

TEST(DecodeRawKeys, Table) {
  const ExtendedKeyCodes extended = {{600, 0x73}};
  // The literal for "Žena" is split after \x92 because the following "e" is a hexadecimal digit
  // and would be read as part of the escape.
  const struct {
    const char* name;
    std::string raw;
    std::string expected;
  } cases[] = {
      {"plain letters", "ab", "ab"},
      {"UTF-8 letters", "Žena",
       "\x92"
       "ena"},
      {"a character outside the code page is dropped", "a€b", "ab"},
      {"F1", "\x1bOP", Ext(0x3B)},
      {"Up between letters", "x\x1b[Ay", "x" + Ext(0x48) + "y"},
      {"Shift+F1 (the longest match wins)", "\x1b[1;2P", Ext(0x54)},
      {"F5", "\x1b[15~", Ext(0x3F)},
      {"Ctrl+Left by its run-time code", "\x1b[1;5D", Ext(0x73)},
      {"a lone Escape", "\x1b", "\x1b"},
      {"Escape then a letter", "\x1bq", "\x1bq"},
      {"DEL is Backspace", "\x7f", "\b"},
      {"CR is Enter", "\r", "\r"},
      {"a broken UTF-8 byte is skipped", "a\xC3", "a"},
      {"a stray continuation byte is skipped", "\x80z", "z"},
      {"focus reports are no keys", "a\x1b[Ib\x1b[O\x1b[Oc", "abc"},
  };
  for (const auto& c : cases) {
    // For "x\x1b[Ay" both sides read "78 00 48 79 ": the three bytes of Up are replaced by its
    // two, and the letters around them keep their places.
    EXPECT_EQ(Hex(DecodeRawKeys(c.raw, FakeLookup, extended)), Hex(c.expected)) << c.name;
  }
}

// Focus reports are events of their own: their codes are none of curses'
// (nor of those it gives extended keys at run time), and no key.
TEST(TerminalReports, FocusReportsAreTheirOwnKindAndNoKey) {
  // The order of kReportSequences matters here and in FakeLookup: entry 0 is focus in, entry 1
  // focus out.
  EXPECT_EQ(ReportOfKeyCode(kReportSequences[0].key_code), TerminalReport::kFocusIn);
  EXPECT_EQ(ReportOfKeyCode(kReportSequences[1].key_code), TerminalReport::kFocusOut);
  for (const ReportSequence& r : kReportSequences) {
    // The margin of 4096 above KEY_MAX leaves room for the codes curses assigns at run time. The
    // message drops the first byte, the Escape, so that printing it does not send a live sequence
    // to the terminal.
    EXPECT_GT(r.key_code, KEY_MAX + 4096) << r.bytes.substr(1);
    EXPECT_EQ(DecodeKey(Code(r.key_code)), DosKey{}) << r.bytes.substr(1);
  }
  // The braces around 'I' make it an int: a list mixing char and int has no single element type,
  // and the loop would not compile. 'I' is also the last byte of the focus-in sequence, yet typed
  // alone it is no report.
  for (int code : {0, int{'I'}, KEY_UP, KEY_F(1), KEY_MAX, KEY_MAX + 1})
    EXPECT_EQ(ReportOfKeyCode(code), TerminalReport::kNone) << code;
}

}  // namespace
}  // namespace vlnoskop
