#include "terminal/input/characters_to_sequences.h"

#include <algorithm>

#define NCURSES_NOMACROS
#include <curses.h>

#include "platform/kamenicky.h"

namespace vlnoskop {

namespace {

constexpr char32_t kEsc = 0x1B;
constexpr char32_t kBel = 0x07;
// A control sequence longer than this is no reply and no key.
constexpr std::size_t kLongestCsi = 64;
// Of a string only this much is kept (its end is still looked for).
constexpr std::size_t kLongestString = 4096;
// The marks around a bracketed paste.
constexpr std::u32string_view kPasteStart = U"\x1b[200~";
constexpr std::u32string_view kPasteEnd = U"\x1b[201~";

std::string Narrow(std::u32string_view s) {
  std::string out;
  out.reserve(s.size());
  for (const char32_t c : s) out += static_cast<char>(c < 0x80 ? c : '?');
  return out;
}

bool IsDeviceAttributes(std::string_view body) {
  return body.size() >= 2 && body.front() == '?' && body.back() == 'c';
}

// Parameter and intermediate bytes: what a control sequence holds before
// its final byte.
bool IsParameter(char32_t c) {
  return c >= 0x20 && c <= 0x3F;
}
bool IsFinal(char32_t c) {
  return c >= 0x40 && c <= 0x7E;
}
// < = > ?: a sequence that begins with one is the terminal's, never a key.
bool IsPrivateMarker(char32_t c) {
  return c >= 0x3C && c <= 0x3F;
}
// OSC, DCS, APC, PM and SOS after their ESC: strings up to ST or BEL.
bool IsStringIntroducer(char32_t c) {
  return c == ']' || c == 'P' || c == '_' || c == '^' || c == 'X';
}
bool IsControl(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c < 0xA0);
}
// The final bytes that end a reply with the private marker: the device
// attributes (c), the graphics sizes (S), window reports (t), the position
// (R); a mouse report (<) ends in M or m. Without a marker: the position
// (R), window reports (t) and the mouse report of numbers (M). Any other
// final byte that comes while a reply waits for its rest is a key typed
// meanwhile.
bool IsReplyFinal(char32_t marker, char32_t c) {
  if (marker == '<') return c == 'M' || c == 'm';
  if (IsPrivateMarker(marker)) return c == 'c' || c == 'S' || c == 't' || c == 'R';
  return c == 'R' || c == 't' || c == 'M';
}

// The bytes of the old mouse report (a button and two places, each 32 more
// than its value) are never control characters.
bool IsX10Byte(char32_t c) {
  return c >= 0x20;
}

bool StartsAMark(std::u32string_view s) {
  return kPasteStart.starts_with(s) || kPasteEnd.starts_with(s);
}

}  // namespace

InputEvent SequenceDecoder::PopEvent() {
  InputEvent e = std::move(events_.front());
  events_.pop_front();
  return e;
}

void SequenceDecoder::Feed(CursesInput in, std::int64_t now_ms) {
  // A character that comes after the gap finds what is held cut.
  if (state_ != State::kGround && state_ != State::kPaste && now_ms - last_ms_ > kSequenceGapMs)
    cut_ = true;
  last_ms_ = now_ms;
  if (state_ == State::kPaste) {
    FeedPaste(in);
    return;
  }
  if (!in.is_key_code) {
    FeedChar(in.value);
    return;
  }
  if (static_cast<int>(in.value) == KEY_MOUSE) {
    // Curses took the start of a mouse report for its key: the rest follows.
    GiveUp();
    held_ = U"\x1b[M";
    state_ = State::kX10;
    x10_left_ = 3;
    mouse_from_curses_ = true;
    return;
  }
  // A key curses recognised was typed meanwhile: a reply held, or the
  // start of a key or report whose rest is late, goes on waiting for its
  // rest; anything else held is cut short.
  if (!IsReplyForm() && !(cut_ && state_ == State::kCsi && typed_ == 0 && held_.size() > 2))
    Release();
  Key(in);
}

void SequenceDecoder::Resume(std::string_view begun, std::int64_t now_ms) {
  last_ms_ = now_ms;
  for (const char b : begun) Feed({false, static_cast<unsigned char>(b)}, now_ms);
}

void SequenceDecoder::FeedChar(char32_t c) {
  if (cut_ && state_ == State::kCsi) {
    FeedCut(c);
    return;
  }
  switch (state_) {
    case State::kGround:
      if (c == kEsc) {
        held_.assign(1, kEsc);
        state_ = State::kEscape;
      } else {
        Key({false, c});
      }
      return;
    case State::kEscape:
      if (c == '[') {
        held_ += c;
        state_ = State::kCsi;
        return;
      }
      if (IsStringIntroducer(c)) {
        held_ += c;
        state_ = State::kString;
        return;
      }
      // An ESC whose rest is late (cut) may still begin a reply or a paste
      // mark, but no key: its O is typed.
      if (c == 'O' && !cut_) {
        held_ += c;
        state_ = State::kSs3;
        return;
      }
      break;  // the ESC was the Escape key; c starts afresh
    case State::kSs3:
      if (lookup_) {
        held_ += c;
        if (const int code = lookup_(Narrow(held_)); code > 0) {
          Drop();
          Key({true, static_cast<std::uint32_t>(code)});
          return;
        }
        held_.pop_back();
      }
      break;
    case State::kCsi:
      if (IsParameter(c)) {
        held_ += c;
        if (held_.size() > kLongestCsi) {
          GiveUp();
        }
        return;
      }
      if (IsFinal(c)) {
        held_ += c;
        EndCsi();
        return;
      }
      // A control key typed in the middle of a reply; the reply goes on.
      if (c != kEsc && IsReplyForm()) {
        Key({false, c});
        return;
      }
      break;
    case State::kString:
      if (c == kBel) {
        EndReply();
      } else if (c == kEsc) {
        held_ += c;
        state_ = State::kStringEscape;
      } else if (IsControl(c)) {
        if (!IsReplyForm()) break;
        Key({false, c});  // typed in the middle: a string holds no control character
      } else if (held_.size() < kLongestString) {
        held_ += c;
      } else if (!IsReplyForm()) {
        break;
      }
      return;
    case State::kStringEscape:
      if (c == '\\') {
        held_ += c;
        EndReply();
        return;
      }
      if (c != kEsc && IsControl(c) && IsReplyForm()) {
        Key({false, c});  // typed between the terminator's two bytes
        return;
      }
      // The string ended without its terminator; its ESC begins anew.
      EndReply();
      held_.assign(1, kEsc);
      state_ = State::kEscape;
      FeedChar(c);
      return;
    case State::kX10:
      // After curses' own start of a mouse report, digits are the newer
      // form's (ESC [ < b ; x ; y M), anything else the old form's bytes.
      if (mouse_from_curses_ && x10_left_ == 3 && c >= '0' && c <= '9') {
        mouse_from_curses_ = false;
        held_ = U"\x1b[<";
        held_ += c;
        state_ = State::kCsi;
        return;
      }
      if (!IsX10Byte(c)) {
        if (c == kEsc) break;  // a new sequence: the report is given up
        Key({false, c});       // typed while the report waits for its rest
        return;
      }
      held_ += c;
      if (--x10_left_ == 0) EndReply();
      return;
    case State::kPaste:
      FeedPaste({false, c});
      return;
  }
  GiveUp();
  FeedChar(c);
}

// A CSI whose rest is late: a reply, a paste mark, a report or a key may
// still end it; anything else gives it up and starts afresh.
void SequenceDecoder::FeedCut(char32_t c) {
  if (IsReplyForm()) {
    if (IsParameter(c)) {
      held_ += c;
      if (held_.size() > kLongestCsi) Drop();
      return;
    }
    if (IsReplyFinal(held_[2], c)) {
      held_ += c;
      EndReply();
      return;
    }
    // Typed while the reply waits for its rest, which may still come; an
    // ESC is a new sequence, and this one is dropped.
    if (c != kEsc) {
      Key({false, c});
      return;
    }
  } else {
    if (held_.size() == 2 && IsPrivateMarker(c)) {
      held_ += c;
      return;
    }
    if (IsMarkStart()) {
      std::u32string next = held_ + c;
      if (StartsAMark(next)) {
        held_ = std::move(next);
        if (held_ == kPasteStart) {
          StartPaste();
        } else if (held_ == kPasteEnd) {
          EndReply();  // an end mark outside a paste is no text
        }
        return;
      }
    }
    // The rest of a report, or of a key whose start came alone.
    if (IsParameter(c)) {
      held_ += c;
      if (held_.size() > kLongestCsi) GiveUp();
      return;
    }
    if (held_.size() == 2 && c == 'M') {
      // The old mouse report, its ESC (and [) typed or not: its bytes
      // follow.
      held_ += c;
      EndCsi();
      return;
    }
    // A key whose start came alone (with its ESC) and its rest in time.
    if (typed_ == 0 && IsFinal(c) && lookup_) {
      if (const int code = lookup_(Narrow(held_ + c)); code > 0) {
        Drop();
        Key({true, static_cast<std::uint32_t>(code)});
        return;
      }
    }
    if (held_.size() > 2 && IsReplyFinal(held_[2], c)) {
      held_ += c;
      EndReply();
      return;
    }
    // A key typed while the start of a key or a report waits for its rest
    // (its ESC came with its first parameter: the terminal's, never typed)
    // is that key; the rest may still come.
    if (typed_ == 0 && held_.size() > 2 && c != kEsc) {
      Key({false, c});
      return;
    }
  }
  GiveUp();
  FeedChar(c);
}

void SequenceDecoder::EndCsi() {
  if (held_ == kPasteStart) {
    StartPaste();
    return;
  }
  if (held_ == U"\x1b[M") {
    // The old mouse report: three bytes of any value follow.
    state_ = State::kX10;
    x10_left_ = 3;
    mouse_from_curses_ = false;
    return;
  }
  if (!IsReplyForm() && held_ != kPasteEnd && lookup_) {
    if (const int code = lookup_(Narrow(held_)); code > 0) {
      Drop();
      Key({true, static_cast<std::uint32_t>(code)});
      return;
    }
  }
  // A reply, a report, a mark outside a paste or a key that no table
  // knows: nothing that can be typed.
  EndReply();
}

void SequenceDecoder::EndReply() {
  std::string reply = Narrow(held_);
  if (reply.size() > 2 && reply[1] == '[' && IsDeviceAttributes(std::string_view(reply).substr(2)))
    replies_expected_until_ms_ = -1;  // the last answer of every query
  events_.push_back({InputEvent::Kind::kTerminalReply, {}, std::move(reply)});
  Drop();
}

void SequenceDecoder::Release() {
  for (std::size_t i = typed_; i < held_.size(); ++i) Key({false, held_[i]});
  Drop();
}

void SequenceDecoder::GiveUp() {
  if (IsReplyForm()) {
    Drop();
  } else {
    Release();
  }
}

void SequenceDecoder::Drop() {
  held_.clear();
  typed_ = 0;
  cut_ = false;
  x10_left_ = 0;
  mouse_from_curses_ = false;
  state_ = State::kGround;
}

void SequenceDecoder::StartPaste() {
  Drop();
  state_ = State::kPaste;
  paste_line_.clear();
  paste_line_ended_ = false;
  paste_mark_.clear();
}

void SequenceDecoder::EndPaste() {
  events_.push_back({InputEvent::Kind::kPaste, {}, std::move(paste_line_)});
  paste_line_.clear();
  Drop();
  if (!paste_mark_.empty()) {
    // The paste ended on a mark begun: its rest, when it comes, is no text
    // and no key either.
    held_ = std::move(paste_mark_);
    typed_ = held_.size();
    cut_ = true;
    state_ = held_.size() == 1 ? State::kEscape : State::kCsi;
  }
  paste_mark_.clear();
}

void SequenceDecoder::FeedPaste(CursesInput in) {
  if (in.is_key_code) {
    // A sequence inside the paste that curses took for a key.
    for (const char32_t m : paste_mark_) PasteChar(m);
    paste_mark_.clear();
    if (static_cast<int>(in.value) == KEY_ENTER) paste_line_ended_ = true;
    return;
  }
  const char32_t c = in.value;
  if (paste_mark_.empty() && c != kEsc) {
    PasteChar(c);
    return;
  }
  paste_mark_ += c;
  if (paste_mark_ == kPasteEnd) {
    paste_mark_.clear();
    EndPaste();
    return;
  }
  if (paste_mark_ == kPasteStart) {
    paste_mark_.clear();  // a start mark inside a paste is no text
    return;
  }
  if (StartsAMark(paste_mark_)) return;
  // No mark after all: its characters are text, and the last may begin one.
  paste_mark_.pop_back();
  for (const char32_t m : paste_mark_) PasteChar(m);
  paste_mark_.clear();
  if (c == kEsc) {
    paste_mark_.assign(1, kEsc);
  } else {
    PasteChar(c);
  }
}

void SequenceDecoder::PasteChar(char32_t c) {
  if (paste_line_ended_) return;
  if (c == '\r' || c == '\n') {
    paste_line_ended_ = true;
    return;
  }
  if (paste_line_.size() >= kPasteLineLimit) return;
  if (const auto byte = UnicodeToKam(c)) paste_line_ += static_cast<char>(*byte);
}

bool SequenceDecoder::IsReplyForm() const {
  switch (state_) {
    case State::kString:
    case State::kStringEscape:
      // After an Escape key already typed, ] P _ ^ X may be keys as well.
      return typed_ == 0;
    case State::kX10:
      return true;
    case State::kCsi:
      if (held_.size() < 3) return false;
      if (IsPrivateMarker(held_[2])) return true;
      // Parameters that no key and no paste mark begins with, come with
      // their ESC (not after an Escape key typed): a report.
      return typed_ == 0 && !MayBeAKey();
    default:
      return false;
  }
}

bool SequenceDecoder::MayBeAKey() const {
  if (StartsAMark(held_)) return true;
  return lookup_ && lookup_(Narrow(held_)) != 0;
}

bool SequenceDecoder::IsMarkStart() const {
  return state_ == State::kCsi && held_.size() < kPasteStart.size() && StartsAMark(held_);
}

int SequenceDecoder::GapMs(std::int64_t now_ms) const {
  if (state_ == State::kPaste) return kPasteGapMs;
  const bool expected = now_ms < replies_expected_until_ms_;
  // While answers are expected, whatever is held may be the start of one:
  // it waits as long as answers are expected.
  const int expected_ms = expected ? static_cast<int>(std::max<std::int64_t>(
                                         kReplyGapMs, replies_expected_until_ms_ - last_ms_))
                                   : 0;
  if (cut_) {
    const bool untyped = !IsReplyForm() && typed_ < held_.size();
    return std::max(untyped ? kCutMarkMs : kCutTailMs, expected_ms);
  }
  if (expected) return expected_ms;
  return state_ == State::kEscape ? kEscapeGapMs : kSequenceGapMs;
}

int SequenceDecoder::MsUntilExpiry(std::int64_t now_ms) const {
  if (state_ == State::kGround) return -1;
  return static_cast<int>(std::max<std::int64_t>(0, last_ms_ + GapMs(now_ms) - now_ms));
}

void SequenceDecoder::Expire(std::int64_t now_ms) {
  if (state_ == State::kGround || now_ms - last_ms_ < GapMs(now_ms)) return;
  if (state_ == State::kPaste) {
    // The end mark never came: the paste ends with what did.
    EndPaste();
    return;
  }
  if (cut_) {
    if (state_ == State::kString || state_ == State::kStringEscape) {
      if (!IsReplyForm()) Release();  // what followed an Escape key: typed
    } else if (!IsReplyForm() && typed_ < held_.size()) {
      // No mark came: the keys it was typed as. A reply's rest that comes
      // after them is still no key.
      for (std::size_t i = typed_; i < held_.size(); ++i) Key({false, held_[i]});
      typed_ = held_.size();
      return;
    }
    Drop();  // the rest never came
    return;
  }
  switch (state_) {
    case State::kEscape:
      // The Escape key; a reply or a mark that follows is still no key.
      if (typed_ == 0) Key({false, kEsc});
      typed_ = 1;
      cut_ = true;
      return;
    case State::kCsi:
      // A reply waits long for its rest; a mark's or a key's start (it may
      // be a report's too) waits as a mark does, and is then typed.
    case State::kString:
    case State::kStringEscape:
    case State::kX10:
      cut_ = true;
      return;
    default:
      Release();
      return;
  }
}

}  // namespace vlnoskop
