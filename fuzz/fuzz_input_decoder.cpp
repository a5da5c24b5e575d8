// The terminal's input as the terminal input reads it: bytes put together
// into characters, characters and key codes into keys, replies and pastes,
// keys into PC key bytes. The input is a script of things that arrive: keys
// typed, the terminal's replies and reports, pastes and stray paste marks,
// each cut into pieces that arrive at their own times, with keys typed
// while a reply waits for its rest. No reply, report or mark may become a
// key, every key typed must arrive once and in order, and every paste must
// be one paste.
//
// Half of the runs know a terminal's keys, so that the starts of keys held
// for their rest are met as well, and the keys themselves come cut.
//
// The delays keep to what the decoder can tell apart: a lone ESC, ESC [ or
// the start of a key alone for longer than their waits are the keys they
// look like, a reply's rest later than its tail waits for is typed, a paste
// paused longer than its gap has ended. Those limits have unit tests of
// their own.
#define NCURSES_NOMACROS
#include <curses.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz_input.h"
#include "platform/kamenicky.h"
#include "terminal/input/bytes_to_characters.h"
#include "terminal/input/characters_to_sequences.h"
#include "terminal/input/keys_to_console_keys.h"

namespace {

using vlnoskop::CursesInput;
using vlnoskop::DosKey;
using vlnoskop::InputEvent;
using vlnoskop::SequenceDecoder;
using vlnoskop::SequenceLookup;

// A terminal's keys as curses answers for them: a key's code, -1 for the
// start of one, 0 for what begins none. None of the keys typed while a
// reply waits (TypeWhileHeld) ends one of them.
int TerminalKey(std::string_view seq) {
  static const std::pair<std::string_view, int> kKeys[] = {
      {"\x1b[A", KEY_UP},   {"\x1b[1;2D", KEY_SLEFT}, {"\x1b[15~", KEY_F(5)},
      {"\x1b[4~", KEY_END}, {"\x1bOP", KEY_F(1)},
  };
  int found = 0;
  for (const auto& [key, code] : kKeys) {
    if (key == seq) return code;
    if (key.starts_with(seq)) found = -1;
  }
  return found;
}

bool StartsAMark(std::string_view s) {
  return std::string_view("\x1b[200~").starts_with(s) ||
         std::string_view("\x1b[201~").starts_with(s);
}

// One read: bytes (each through the UTF-8 assembler) or a key code that
// curses recognised, at its time.
struct Arrival {
  std::int64_t ms;
  std::string bytes;
  int key_code = 0;
};

class Script {
 public:
  Script(vlnoskop::fuzz::Input& in, bool with_keys) : in_(in), with_keys_(with_keys) {}

  void Run() {
    for (int item = 0; item < 48 && !in_.Empty(); ++item) {
      switch (in_.Byte() % 10) {
        case 0:
        case 1:
        case 2:
          TypeKey();
          break;
        case 8:
          MouseReport();
          break;
        case 9:
          if (with_keys_) {
            CutKey();
          } else {
            TypeKey();
          }
          break;
        case 3:
        case 4:
          Reply();
          break;
        case 5:
          Paste();
          break;
        case 6:
          Send("\x1b[201~");  // an end mark outside a paste
          break;
        case 7:
          now_ += in_.Word() % 4000;  // a pause
          break;
      }
    }
  }

  const std::vector<Arrival>& Arrivals() const { return arrivals_; }
  const std::string& ExpectedKeys() const { return expected_keys_; }
  int ExpectedPastes() const { return pastes_; }

 private:
  void Arrive(std::string bytes, int key_code = 0) {
    arrivals_.push_back({now_, std::move(bytes), key_code});
  }

  // A key typed where no sequence is held: its PC key bytes are expected.
  void TypeKey() {
    static const char* const kChars[] = {"a",
                                         "c",
                                         "C",
                                         "n",
                                         "A",
                                         "5",
                                         ".",
                                         " ",
                                         "\r",
                                         "\x7f",
                                         "\xc5\xbe" /* ž */,
                                         "\xc3\xa1" /* á */,
                                         "~",
                                         ";",
                                         "?",
                                         "[",
                                         "]",
                                         "P",
                                         "O",
                                         "_",
                                         "\\"};
    static const int kCodes[] = {KEY_UP, KEY_DOWN, KEY_F(1), KEY_F(12), KEY_DC, KEY_BACKSPACE};
    now_ += in_.Byte() % 120;
    const std::uint8_t pick = in_.Byte();
    if (pick % 16 == 0) {
      const int code = kCodes[(pick / 16) % std::size(kCodes)];
      Arrive({}, code);
      Expect({true, static_cast<std::uint32_t>(code)});
    } else if (pick % 16 == 1) {
      // The Escape key: nothing that could continue it comes within its wait.
      Arrive("\x1b");
      Expect({false, 0x1B});
      now_ += SequenceDecoder::kEscapeGapMs + 1 + in_.Byte() % 200;
      escape_last_ = true;
      return;
    } else {
      const char* c = kChars[(pick / 2) % std::size(kChars)];
      // After an Escape key, [ ] P _ typed would begin what a reply begins.
      if (escape_last_ && std::string_view("[]P_").find(c[0]) != std::string_view::npos) c = "a";
      Arrive(c);
      Expect({false, vlnoskop::DecodeUtf8(c).cp});
    }
    escape_last_ = false;
  }

  void Expect(CursesInput key) {
    const DosKey k = vlnoskop::DecodeKey(key);
    for (int i = 0; i < k.count; ++i) expected_keys_ += static_cast<char>(k.bytes[i]);
  }

  std::string Number() { return std::to_string(in_.Word() % (in_.Byte() % 2 ? 10 : 10000)); }

  // Printable text of a string, with no ESC, BEL or control character.
  std::string Text() {
    std::string t = in_.Bytes(in_.Byte() % 24);
    for (char& c : t) c = static_cast<char>(0x20 + static_cast<unsigned char>(c) % 0x5F);
    return t;
  }

  // Each reply with the form it has: whether it is a private CSI (a key
  // typed while it waits is any that cannot continue it) or a string (only
  // a control key can be told from its text).
  void Reply() {
    std::string r;
    bool string = false;
    const std::string st = in_.Byte() % 2 ? "\x1b\\" : "\x07";
    switch (in_.Byte() % 10) {
      case 0:
        r = "\x1b[?" + Number() + ";" + Number() + ";" + Number() + "c";
        break;
      case 1:
        r = "\x1b[>" + Number() + ";" + Number() + ";" + Number() + "c";
        break;
      case 2:
        r = "\x1b[?" + Number() + ";" + Number() + ";" + Number() + ";" + Number() + "S";
        break;
      case 3:
        r = "\x1b[?" + Number() + ";" + Number() + ";1R";
        break;
      case 4:
        r = "\x1b[<" + Number() + ";" + Number() + ";" + Number() + (in_.Byte() % 2 ? "M" : "m");
        break;
      case 5:
        r = "\x1b]11;rgb:" + Text() + st;
        string = true;
        break;
      case 6:
        r = "\x1bP1$r" + Text() + "\x1b\\";
        string = true;
        break;
      case 7:
        r = "\x1b_Gi=31;" + Text() + "\x1b\\";
        string = true;
        break;
      case 8:
        r = std::string(in_.Byte() % 2 ? "\x1b^" : "\x1bX") + Text() + "\x1b\\";
        string = true;
        break;
      case 9:
        // Reports without a private marker: the position, the window's
        // sizes, the mouse in numbers.
        switch (in_.Byte() % 3) {
          case 0:
            r = "\x1b[" + Number() + ";" + Number() + "R";
            break;
          case 1:
            r = "\x1b[" + std::string(in_.Byte() % 2 ? "4;" : "6;") + Number() + ";" + Number() +
                "t";
            break;
          default:
            r = "\x1b[" + Number() + ";" + Number() + ";" + Number() + "M";
            break;
        }
        break;
    }
    SendReply(r, string);
  }

  // A gap between two pieces of one sequence: at most what its rest is
  // waited for.
  int PieceGap() {
    switch (in_.Byte() % 4) {
      case 0:
        return 0;
      case 1:
        return in_.Byte() % SequenceDecoder::kSequenceGapMs;
      case 2:
        return in_.Word() % SequenceDecoder::kEscapeGapMs;
      default:
        return in_.Word() % SequenceDecoder::kCutMarkMs;
    }
  }

  // The whole of s in pieces, with gaps no longer than a mark waits.
  void Send(const std::string& s) {
    now_ += in_.Byte() % 200;
    std::size_t from = 0;
    while (from < s.size()) {
      const std::size_t len = 1 + in_.Byte() % (s.size() - from);
      Arrive(s.substr(from, len));
      from += len;
      if (from < s.size()) now_ += Gap(from);
    }
  }

  // The gap after the first `at` bytes of a sequence: after a lone ESC no
  // longer than the Escape key waits, after ESC [ no longer than a mark.
  int Gap(std::size_t at) {
    const int gap = PieceGap();
    if (at == 1) return gap % SequenceDecoder::kEscapeGapMs;
    return gap;
  }

  void SendReply(const std::string& r, bool string) {
    now_ += in_.Byte() % 200;
    std::size_t from = 0;
    while (from < r.size()) {
      const std::size_t len = 1 + in_.Byte() % (r.size() - from);
      Arrive(r.substr(from, len));
      from += len;
      if (from >= r.size()) break;
      // Its form is known once ESC and the string's letter, or ESC [ and a
      // marker or parameters that begin no key and no mark, have come: then
      // it waits long for its rest, and a key typed meanwhile is that key.
      const bool form_known = string ? from >= 2 : from >= 3 && !MayBeAKey(r.substr(0, from));
      if (!form_known) {
        now_ += Gap(from);
        continue;
      }
      now_ += in_.Byte() % 2 ? PieceGap() : in_.Word() % (SequenceDecoder::kCutTailMs / 2);
      if (in_.Byte() % 3 == 0) {
        now_ += SequenceDecoder::kSequenceGapMs + 1;
        TypeWhileHeld(string);
        now_ += in_.Word() % (SequenceDecoder::kCutTailMs / 2);
      }
    }
  }

  bool MayBeAKey(std::string_view begun) const {
    if (begun.size() >= 3 && begun[2] >= '<' && begun[2] <= '?') return false;
    return StartsAMark(begun) || (with_keys_ && TerminalKey(begun) != 0);
  }

  // A key sequence cut into pieces that come within a mark's wait, with
  // perhaps a key typed in the middle once its start is held: the key,
  // after the key typed.
  void CutKey() {
    static const std::pair<const char*, int> kSequences[] = {
        {"\x1b[1;2D", KEY_SLEFT}, {"\x1b[15~", KEY_F(5)}, {"\x1b[4~", KEY_END}};
    const auto& [seq, code] = kSequences[in_.Byte() % std::size(kSequences)];
    const std::string s = seq;
    now_ += in_.Byte() % 200;
    std::size_t from = 0;
    while (from < s.size()) {
      const std::size_t len = 1 + in_.Byte() % (s.size() - from);
      Arrive(s.substr(from, len));
      from += len;
      if (from >= s.size()) break;
      if (from >= 3 && in_.Byte() % 3 == 0) {
        // Past the sequence's gap, within a mark's wait.
        now_ += SequenceDecoder::kSequenceGapMs + 1 +
                in_.Word() % (SequenceDecoder::kCutMarkMs - SequenceDecoder::kSequenceGapMs - 1);
        TypeWhileHeld(false);
      }
      now_ += Gap(from);
    }
    Expect({true, static_cast<std::uint32_t>(code)});
  }

  // The old mouse report: ESC [ M (or the key curses makes of it) and three
  // bytes, each no control character, these too cut and late, with control
  // keys typed while it waits.
  void MouseReport() {
    static const char* const kButtons[] = {" ", "!", "\"", "#", "`", "a", "b", "c"};
    static const char* const kPlaces[] = {"!", "5", "a", "n", "~", "\x7f", "\xc3\xbf", "\xc5\xbe"};
    const bool from_curses = in_.Byte() % 4 == 0;
    std::vector<std::string> chars;
    if (!from_curses) chars = {"\x1b", "[", "M"};
    // After curses' start a digit would begin the newer report.
    chars.push_back(kButtons[in_.Byte() % std::size(kButtons)]);
    chars.push_back(kPlaces[in_.Byte() % std::size(kPlaces)]);
    chars.push_back(kPlaces[in_.Byte() % std::size(kPlaces)]);
    now_ += in_.Byte() % 200;
    std::size_t from = 0;
    if (from_curses) Arrive({}, KEY_MOUSE);
    while (from < chars.size()) {
      std::string piece;
      const std::size_t len = 1 + in_.Byte() % (chars.size() - from);
      for (std::size_t i = 0; i < len; ++i) piece += chars[from + i];
      Arrive(piece);
      from += len;
      if (from >= chars.size()) break;
      const bool form_known = from_curses || from >= 3;
      if (!form_known) {
        now_ += Gap(from);
        continue;
      }
      now_ += in_.Byte() % 2 ? PieceGap() : in_.Word() % (SequenceDecoder::kCutTailMs / 2);
      if (in_.Byte() % 3 == 0) {
        static const char* const kControls[] = {"\r", "\x08"};
        const std::uint8_t pick = in_.Byte();
        if (pick % 3 == 0) {
          Arrive({}, KEY_UP);
          Expect({true, static_cast<std::uint32_t>(KEY_UP)});
        } else {
          Arrive(kControls[pick % 2]);
          Expect({false, static_cast<std::uint32_t>(kControls[pick % 2][0])});
        }
        now_ += in_.Word() % (SequenceDecoder::kCutTailMs / 2);
      }
    }
  }

  // A key that no reply of the form holds.
  void TypeWhileHeld(bool string) {
    static const char* const kForCsi[] = {"a", "x", "n", "A", "\r", "\x7f", "\xc5\xbe", "Z"};
    static const char* const kForString[] = {"\r", "\x7f", "\x08"};
    const std::uint8_t pick = in_.Byte();
    if (!string && pick % 5 == 0) {
      Arrive({}, KEY_UP);
      Expect({true, static_cast<std::uint32_t>(KEY_UP)});
      return;
    }
    const char* c =
        string ? kForString[pick % std::size(kForString)] : kForCsi[pick % std::size(kForCsi)];
    Arrive(c);
    Expect({false, vlnoskop::DecodeUtf8(c).cp});
  }

  void Paste() {
    std::string text = in_.Bytes(in_.Byte() % 40);
    for (char& c : text) {
      const unsigned char b = static_cast<unsigned char>(c) % 0x62;
      // Text, line ends, ESCs and marks inside it.
      c = b < 0x5F ? static_cast<char>(0x20 + b) : b == 0x5F ? '\n' : b == 0x60 ? '\r' : '\x1b';
    }
    // No end mark inside it (an ESC before one is text).
    for (std::size_t at; (at = text.find("\x1b[201~")) != std::string::npos;) text[at + 1] = '(';
    if (in_.Byte() % 4 == 0) text.insert(text.size() / 2, "\x1b[200~");
    // Every piece of a paste comes within its gap.
    now_ += in_.Byte() % 200;
    const std::string all = "\x1b[200~" + text + "\x1b[201~";
    std::size_t from = 0;
    while (from < all.size()) {
      const std::size_t len = 1 + in_.Byte() % (all.size() - from);
      Arrive(all.substr(from, len));
      from += len;
      if (from < all.size()) {
        const int gap = from < 6 ? Gap(from) : in_.Word() % SequenceDecoder::kPasteGapMs;
        now_ += gap;
      }
    }
    ++pastes_;
  }

  vlnoskop::fuzz::Input& in_;
  bool with_keys_;
  std::int64_t now_ = 0;
  bool escape_last_ = false;
  std::vector<Arrival> arrivals_;
  std::string expected_keys_;
  int pastes_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vlnoskop::fuzz::Input in(data, size);
  const std::uint8_t mode = in.Byte();
  const bool after_a_query = mode % 2 == 1;
  const bool with_keys = (mode / 2) % 2 == 1;
  Script script(in, with_keys);
  script.Run();

  SequenceDecoder decoder(with_keys ? SequenceLookup(TerminalKey) : SequenceLookup{});
  vlnoskop::Utf8Assembler utf8;
  if (after_a_query) decoder.ExpectReplies(10000);
  std::string keys;
  int pastes = 0;
  const auto drain = [&] {
    while (decoder.HasEvent()) {
      const InputEvent e = decoder.PopEvent();
      if (e.kind == InputEvent::Kind::kKey) {
        const DosKey k = vlnoskop::DecodeKey(e.key);
        for (int i = 0; i < k.count; ++i) keys += static_cast<char>(k.bytes[i]);
      } else if (e.kind == InputEvent::Kind::kPaste) {
        ++pastes;
      }
    }
  };
  // As the terminal input waits: up to the next arrival, or until what is
  // held is due to be given up.
  std::int64_t now = 0;
  const auto advance_to = [&](std::int64_t ms) {
    for (;;) {
      const int left = decoder.MsUntilExpiry(now);
      if (left < 0 || now + left >= ms) break;
      now += left;
      decoder.Expire(now);
      drain();
    }
    now = std::max(now, ms);
  };
  for (const Arrival& a : script.Arrivals()) {
    advance_to(a.ms);
    if (a.key_code != 0) {
      utf8.Reset();
      decoder.Feed({true, static_cast<std::uint32_t>(a.key_code)}, now);
    }
    for (const char b : a.bytes) {
      if (const auto c = utf8.Feed(static_cast<std::uint8_t>(b))) decoder.Feed({false, *c}, now);
    }
    drain();
  }
  advance_to(now + 60000);
  decoder.Expire(now);
  drain();

  if (keys != script.ExpectedKeys()) std::abort();
  if (pastes != script.ExpectedPastes()) std::abort();
  return 0;
}
