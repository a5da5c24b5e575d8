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
constexpr std::size_t kLongestApc = 4096;
// What ends a bracketed paste, and what begins one (after ESC [).
constexpr std::u32string_view kPasteEnd = U"\x1b[201~";
constexpr std::string_view kPasteStart = "200~";

std::string Narrow(std::u32string_view s) {
  std::string out;
  out.reserve(s.size());
  for (const char32_t c : s) out += static_cast<char>(c < 0x80 ? c : '?');
  return out;
}

bool IsDeviceAttributes(std::string_view body) {
  return body.size() >= 2 && body.front() == '?' && body.back() == 'c';
}

}  // namespace

bool IsTerminalReplyCsi(std::string_view body) {
  if (body.size() < 2) return false;
  if (body.front() == '?') return body.back() == 'c' || body.back() == 'S';
  return body.back() == 't' && (body.starts_with("4;") || body.starts_with("6;"));
}

InputEvent SequenceDecoder::PopEvent() {
  InputEvent e = std::move(events_.front());
  events_.pop_front();
  return e;
}

void SequenceDecoder::Feed(CursesInput in, std::int64_t now_ms) {
  last_ms_ = now_ms;
  if (state_ == State::kPaste) {
    FeedPaste(in);
  } else if (in.is_key_code) {
    // A key curses recognised cuts short whatever was held.
    Release();
    Key(in);
  } else {
    FeedChar(in.value);
  }
}

void SequenceDecoder::Resume(std::string_view begun, std::int64_t now_ms) {
  last_ms_ = now_ms;
  for (const char b : begun) Feed({false, static_cast<unsigned char>(b)}, now_ms);
}

void SequenceDecoder::FeedChar(char32_t c) {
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
      if (c == '[' || c == '_') {
        held_ += c;
        state_ = c == '[' ? State::kCsi : State::kApc;
        return;
      }
      break;  // the ESC was the Escape key; c starts afresh
    case State::kCsi:
      if (c >= 0x20 && c <= 0x7E) {
        held_ += c;
        if (c >= 0x40) {
          EndCsi();
        } else if (held_.size() > kLongestCsi) {
          Release();
        }
        return;
      }
      break;  // no control sequence after all
    case State::kApc:
      if (c == kEsc) {
        held_ += c;
        state_ = State::kApcEscape;
      } else if (c == kBel) {
        EndReply();
      } else if (c < 0x20) {
        break;  // an answer holds no control character: a key, typed
      } else if (held_.size() < kLongestApc) {
        held_ += c;
      }
      return;
    case State::kApcEscape:
      if (c == '\\') {
        held_ += c;
        EndReply();
        return;
      }
      // The string ended without its terminator; its ESC begins anew.
      held_.pop_back();
      EndReply();
      held_.assign(1, kEsc);
      state_ = State::kEscape;
      FeedChar(c);
      return;
    case State::kPaste:
      PasteChar(c);
      return;
  }
  Release();
  FeedChar(c);
}

void SequenceDecoder::EndCsi() {
  const std::string body = Narrow(std::u32string_view(held_).substr(2));
  if (IsTerminalReplyCsi(body)) {
    EndReply();
  } else if (body == kPasteStart) {
    held_.clear();
    state_ = State::kPaste;
    paste_line_.clear();
    paste_line_ended_ = false;
    end_mark_matched_ = 0;
  } else {
    Release();  // a key curses does not know: its characters, as always
  }
}

void SequenceDecoder::EndReply() {
  std::string reply = Narrow(held_);
  if (reply.size() > 2 && reply[1] == '[' && IsDeviceAttributes(std::string_view(reply).substr(2)))
    replies_expected_until_ms_ = -1;  // the last answer of every query
  events_.push_back({InputEvent::Kind::kTerminalReply, {}, std::move(reply)});
  held_.clear();
  state_ = State::kGround;
}

void SequenceDecoder::Release() {
  // ESC [ ? and ESC _ G begin only answers: one cut short is dropped.
  if (!OnlyAReply())
    for (const char32_t c : held_) Key({false, c});
  held_.clear();
  state_ = State::kGround;
}

void SequenceDecoder::FeedPaste(CursesInput in) {
  if (in.is_key_code) {
    // A sequence inside the paste that curses took for a key.
    for (std::size_t i = 0; i < end_mark_matched_; ++i) PasteChar(kPasteEnd[i]);
    end_mark_matched_ = 0;
    if (static_cast<int>(in.value) == KEY_ENTER) paste_line_ended_ = true;
    return;
  }
  const char32_t c = in.value;
  if (c == kPasteEnd[end_mark_matched_]) {
    if (++end_mark_matched_ == kPasteEnd.size()) {
      events_.push_back({InputEvent::Kind::kPaste, {}, std::move(paste_line_)});
      paste_line_.clear();
      end_mark_matched_ = 0;
      state_ = State::kGround;
    }
    return;
  }
  if (end_mark_matched_ > 0) {
    for (std::size_t i = 0; i < end_mark_matched_; ++i) PasteChar(kPasteEnd[i]);
    end_mark_matched_ = c == kEsc ? 1 : 0;
    if (c == kEsc) return;
  }
  PasteChar(c);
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

bool SequenceDecoder::OnlyAReply() const {
  return (state_ == State::kCsi || state_ == State::kApc || state_ == State::kApcEscape) &&
         held_.size() >= 3 && (held_[2] == '?' || (held_[1] == '_' && held_[2] == 'G'));
}

int SequenceDecoder::GapMs(std::int64_t now_ms) const {
  if (state_ == State::kPaste) return kPasteGapMs;
  if (now_ms >= replies_expected_until_ms_) return kSequenceGapMs;
  // What can only be an answer waits for its rest as long as answers are
  // expected: no key is held up by it.
  if (OnlyAReply())
    return static_cast<int>(
        std::max<std::int64_t>(kReplyGapMs, replies_expected_until_ms_ - last_ms_));
  return kReplyGapMs;
}

int SequenceDecoder::MsUntilExpiry(std::int64_t now_ms) const {
  if (state_ == State::kGround) return -1;
  return static_cast<int>(std::max<std::int64_t>(0, last_ms_ + GapMs(now_ms) - now_ms));
}

void SequenceDecoder::Expire(std::int64_t now_ms) {
  if (state_ == State::kGround || now_ms - last_ms_ < GapMs(now_ms)) return;
  switch (state_) {
    case State::kPaste:
      // The end mark never came: the paste ends with what did.
      events_.push_back({InputEvent::Kind::kPaste, {}, std::move(paste_line_)});
      paste_line_.clear();
      end_mark_matched_ = 0;
      state_ = State::kGround;
      return;
    default:
      break;
  }
  Release();
}

}  // namespace vlnoskop
