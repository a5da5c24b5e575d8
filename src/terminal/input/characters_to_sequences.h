// The middle step of the input: the characters and key codes that curses
// reads become keys, the terminal's replies to the program's queries (they
// may come late, cut into pieces) and bracketed pastes. A pure decoder, with
// the time given to it, so that every form and every cut can be tested
// without a terminal.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "terminal/input/keys_to_console_keys.h"

namespace vlnoskop {

// One thing the input brought.
struct InputEvent {
  enum class Kind {
    kKey,            // a key typed (key)
    kTerminalReply,  // a sequence that is no key (text: its bytes): dropped
    kPaste,          // a bracketed paste (text: its first line, in Kamenický)
  };
  Kind kind = Kind::kKey;
  CursesInput key;
  std::string text;
};

// Turns curses' reads (characters and key codes) into keys, terminal replies
// and pastes. A sequence that curses does not know as a key arrives as an
// ESC and its characters one by one; they are held until the sequence is
// complete or broken.
//
// A complete control sequence (CSI), string (OSC, DCS, APC, PM, SOS) or
// mouse report is never typed: it is a reply, a report or a paste mark
// (dropped), a paste's start, or a key that lookup knows. What has the form
// of a reply is never typed either when it comes cut, however late its
// rest: a CSI with a private marker, or with parameters that no key and no
// paste mark begins with, a string, the old mouse report (ESC [ M and
// exactly three bytes). Once it has waited longer than a sequence's gap for
// its next character, a character that cannot continue it is a key typed
// meanwhile (kept), and the rest may still come. The start of a key or a
// mark, cut, waits as a mark does: its rest makes the key, or a report
// (dropped whole), and a key typed meanwhile is kept; what never goes on
// is then the keys it was typed as. A broken sequence of any other form is
// the keys it was typed as.
class SequenceDecoder {
 public:
  // lookup names the keys among complete sequences and tells the starts of
  // keys (none: no key is known).
  explicit SequenceDecoder(SequenceLookup lookup = {}) : lookup_(std::move(lookup)) {}

  // One read from curses at now_ms.
  void Feed(CursesInput in, std::int64_t now_ms);
  // The bytes of a sequence begun while the input was read past curses: the
  // rest comes through Feed.
  void Resume(std::string_view begun, std::int64_t now_ms);
  // No more input came by now_ms: a held sequence whose next character is
  // overdue is given up (see GapMs).
  void Expire(std::int64_t now_ms);
  // How long from now_ms until Expire gives up what is held; -1 when
  // nothing is held.
  int MsUntilExpiry(std::int64_t now_ms) const;
  // The terminal was asked something and has not answered all of it: until
  // until_ms a sequence begun waits longer for its rest (over a slow link an
  // answer can arrive in pieces). The device attributes reply, the last
  // answer of every query, ends the wait.
  void ExpectReplies(std::int64_t until_ms) { replies_expected_until_ms_ = until_ms; }

  bool HasEvent() const { return !events_.empty(); }
  InputEvent PopEvent();
  // Whether a paste is being read: its text is no key, however much comes.
  bool InPaste() const { return state_ == State::kPaste; }

  // The gap a sequence waits for its next character before it counts as
  // cut: a sequence's own characters come together.
  static constexpr int kSequenceGapMs = 50;
  // A lone ESC waits longer: the start of a paste or a reply cut after its
  // ESC is no Escape key. The Escape key waits this long.
  static constexpr int kEscapeGapMs = 250;
  // While an answer is expected, whatever is held waits at least this long,
  // and the start of an answer as long as answers are expected.
  static constexpr int kReplyGapMs = 2000;
  // A cut reply waits this long after its last character for its rest. A
  // cut paste mark (or an ESC and [, which may begin one) waits kCutMarkMs
  // and is then the keys it was; a reply's rest that follows them within
  // kCutTailMs is still no key.
  static constexpr int kCutTailMs = 10000;
  static constexpr int kCutMarkMs = 2000;
  // A paste ends after this long without input, even without its end mark.
  static constexpr int kPasteGapMs = 1000;
  // Of a pasted line no more than this is kept: no line reader takes more.
  static constexpr std::size_t kPasteLineLimit = 4096;

 private:
  enum class State { kGround, kEscape, kCsi, kSs3, kString, kStringEscape, kX10, kPaste };
  void FeedChar(char32_t c);
  void FeedCut(char32_t c);
  void FeedPaste(CursesInput in);
  void PasteChar(char32_t c);
  void EndCsi();
  // The sequence held is no key: dropped (an event that says so).
  void EndReply();
  // The held characters not typed yet become keys; the state is ground.
  void Release();
  void Drop();
  // The sequence held is given up: a reply's bytes were never typed and go
  // (Drop), anything else held was typed and comes as keys (Release).
  void GiveUp();
  void StartPaste();
  void EndPaste();
  void Key(CursesInput in) { events_.push_back({InputEvent::Kind::kKey, in, {}}); }
  int GapMs(std::int64_t now_ms) const;
  // The sequence held has the form of a reply: a CSI with a private
  // marker, a string, a mouse report.
  bool IsReplyForm() const;
  // The sequence held is the start of a paste mark, cut short.
  bool IsMarkStart() const;
  // The control sequence held is, or begins, a paste mark or a key that
  // lookup knows.
  bool MayBeAKey() const;

  SequenceLookup lookup_;
  State state_ = State::kGround;
  std::u32string held_;    // the sequence so far, from its ESC
  std::size_t typed_ = 0;  // of held_, the characters already given as keys
  bool cut_ = false;       // held_ outlived its gap and waits for its rest
  int x10_left_ = 0;       // the bytes of a mouse report still to come
  // Curses took a mouse report's start (ESC [ M or ESC [ <) for its key.
  bool mouse_from_curses_ = false;
  std::int64_t last_ms_ = 0;
  std::int64_t replies_expected_until_ms_ = -1;
  // A paste: its first line so far, whether that line has ended, and a mark
  // begun inside it.
  std::string paste_line_;
  bool paste_line_ended_ = false;
  std::u32string paste_mark_;
  std::deque<InputEvent> events_;
};

}  // namespace vlnoskop
