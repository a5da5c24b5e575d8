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
    kTerminalReply,  // an answer of the terminal (text: its bytes); never a key
    kPaste,          // a bracketed paste (text: its first line, in Kamenický)
  };
  Kind kind = Kind::kKey;
  CursesInput key;
  std::string text;
};

// The answers the graphics probe can bring, by the text of a control
// sequence after its ESC [ ("?65;1;9c"): the device attributes (? ... c), the
// largest sixel image (? ... S), the cell and window size reports (6;...t,
// 4;...t).
bool IsTerminalReplyCsi(std::string_view body);

// Turns curses' reads (characters and key codes) into keys, terminal replies
// and pastes. A sequence that curses does not know as a key arrives as an
// ESC and its characters one by one; they are held until the sequence is
// complete (a reply or a paste: never keys), broken (its characters are keys
// after all, in order) or given up because its rest did not come in time.
class SequenceDecoder {
 public:
  // One read from curses at now_ms.
  void Feed(CursesInput in, std::int64_t now_ms);
  // The bytes of a sequence begun while the input was read past curses: the
  // rest comes through Feed.
  void Resume(std::string_view begun, std::int64_t now_ms);
  // No more input came by now_ms: a held sequence whose rest is overdue is
  // given up (its characters are keys; a paste ends with what came).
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

  // The gap a sequence waits for its next character: when nothing is
  // expected, and while an answer is expected (the start of an answer then
  // waits as long as answers are expected).
  static constexpr int kSequenceGapMs = 50;
  static constexpr int kReplyGapMs = 2000;
  // A paste ends after this long without input, even without its end mark.
  static constexpr int kPasteGapMs = 1000;
  // Of a pasted line no more than this is kept: no line reader takes more.
  static constexpr std::size_t kPasteLineLimit = 4096;

 private:
  enum class State { kGround, kEscape, kCsi, kApc, kApcEscape, kPaste };
  void FeedChar(char32_t c);
  void FeedPaste(CursesInput in);
  void PasteChar(char32_t c);
  void EndCsi();
  void EndReply();
  // The held characters become keys; the state is ground again.
  void Release();
  void Key(CursesInput in) { events_.push_back({InputEvent::Kind::kKey, in, {}}); }
  int GapMs(std::int64_t now_ms) const;
  // The sequence held can only be the start of an answer (ESC [ ?, ESC _ G).
  bool OnlyAReply() const;

  State state_ = State::kGround;
  std::u32string held_;  // the sequence so far, from its ESC
  std::int64_t last_ms_ = 0;
  std::int64_t replies_expected_until_ms_ = -1;
  // A paste: its first line so far, whether that line has ended, and how
  // much of the end mark has come.
  std::string paste_line_;
  bool paste_line_ended_ = false;
  std::size_t end_mark_matched_ = 0;
  std::deque<InputEvent> events_;
};

}  // namespace vlnoskop
