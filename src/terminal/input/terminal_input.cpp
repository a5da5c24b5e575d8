#include "terminal/input/terminal_input.h"

#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <string>

#define NCURSES_NOMACROS
#include <curses.h>

#include "platform/console.h"
#include "terminal/terminal_errors.h"
#include "terminal/terminfo.h"

namespace vlnoskop {

namespace {

// Readable input that yields nothing this many times in a row is the end of
// the input (a terminal at its end stays readable).
constexpr int kEmptyReadsAtEnd = 64;
// How long after an unanswered query an answer in pieces is still waited
// for piece by piece (a whole answer is known for what it is at any time).
constexpr int kLateReplyWindowMs = 10000;

std::int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

Input FromEvent(InputEvent e) {
  switch (e.kind) {
    case InputEvent::Kind::kKey:
      return {Input::kKey, e.key, {}};
    case InputEvent::Kind::kTerminalReply:
      return {Input::kTerminalReply, {}, std::move(e.text)};
    case InputEvent::Kind::kPaste:
      return {Input::kPaste, {}, std::move(e.text)};
  }
  return {};
}

// The key code that curses' table gives a whole sequence (0: none, -1: the
// start of a key).
int CursesKeyCode(std::string_view seq) {
  return key_defined(std::string(seq).c_str());
}

}  // namespace

TerminalInput::TerminalInput(int in_fd) : in_fd_(in_fd), decoder_(CursesKeyCode) {
  for (const NamedKey& named : kNamedExtendedKeys) {
    const std::string seq = Capability(named.terminfo_name);
    if (seq.empty()) continue;
    const int code = key_defined(seq.c_str());
    if (code > 0) extended_[code] = named.scan_code;
  }
  for (const ReportSequence& r : kReportSequences) {
    define_key(std::string(r.bytes).c_str(), r.key_code);
  }
  paste_start_is_no_key_ = key_defined("\x1b[200~") == 0;
}

Input TerminalInput::TryRead() {
  // Bytes, not curses' own characters: get_wch drops a character cut
  // between two reads, and after a broken byte the key that follows it too.
  wtimeout(stdscr, 0);
  for (;;) {
    if (decoder_.HasEvent()) return FromEvent(decoder_.PopEvent());
    if (decoder_.InPaste() && curses_drained_ && ReadPasteBlock()) continue;
    const int c = wgetch(stdscr);
    curses_drained_ = c == ERR;
    if (c == ERR) {
      // Nothing more now; a character begun waits for its rest, a sequence
      // held waits as long as the decoder says.
      decoder_.Expire(NowMs());
      if (decoder_.HasEvent()) continue;
      return {};
    }
    ++bytes_read_;
    if (c == KEY_RESIZE) return {Input::kResize, {}, {}};
    if (const TerminalReport report = ReportOfKeyCode(c); report != TerminalReport::kNone) {
      utf8_.Reset();
      return {report == TerminalReport::kFocusIn ? Input::kFocusIn : Input::kFocusOut, {}, {}};
    }
    const bool was_in_paste = decoder_.InPaste();
    if (c > 0xFF) {
      utf8_.Reset();
      decoder_.Feed({true, static_cast<std::uint32_t>(c)}, NowMs());
    } else if (const auto ch = utf8_.Feed(static_cast<std::uint8_t>(c))) {
      decoder_.Feed({false, static_cast<std::uint32_t>(*ch)}, NowMs());
    }
    // Curses reads ahead only while what it has read may begin a key; with
    // no key that begins with the paste's start mark, it holds nothing once
    // the mark's last byte has come, and the paste can be read straight.
    if (!was_in_paste && decoder_.InPaste() && paste_start_is_no_key_) curses_drained_ = true;
  }
}

bool TerminalInput::ReadPasteBlock() {
  pollfd p{in_fd_, POLLIN, 0};
  if (poll(&p, 1, 0) <= 0 || (p.revents & POLLIN) == 0) return false;
  std::array<char, 1 << 16> block;
  const ssize_t n = read(in_fd_, block.data(), block.size());
  if (n <= 0) return false;  // the wait sees the end or the error
  bytes_read_ += static_cast<std::uint64_t>(n);
  const std::int64_t now = NowMs();
  // The bytes after the paste's end go on through the decoder, which
  // knows complete key sequences as curses would.
  for (ssize_t i = 0; i < n; ++i) {
    if (const auto ch = utf8_.Feed(static_cast<std::uint8_t>(block[static_cast<std::size_t>(i)])))
      decoder_.Feed({false, static_cast<std::uint32_t>(*ch)}, now);
  }
  return true;
}

Input TerminalInput::Wait(int timeout_ms) {
  // First what curses holds already: a resize it noticed, bytes it read ahead.
  if (Input in = TryRead(); in.kind != Input::kNone) {
    empty_reads_ = 0;
    return in;
  }
  // A sequence held is given up when its rest is overdue.
  int wait_ms = timeout_ms;
  const int held_ms = decoder_.MsUntilExpiry(NowMs());
  const bool held_first = held_ms >= 0 && (timeout_ms < 0 || held_ms < timeout_ms);
  if (held_first) wait_ms = held_ms + 1;
  pollfd p{in_fd_, POLLIN, 0};
  const int r = poll(&p, 1, wait_ms);
  if (r == 0) {
    if (held_first) return TryRead();
    return {Input::kTimeout, {}, {}};
  }
  if (r < 0) {
    if (errno == EINTR) return TryRead();  // a resize interrupts the wait
    throw TerminalGone{};
  }
  if ((p.revents & (POLLERR | POLLNVAL)) != 0) throw TerminalGone{};
  const std::uint64_t before = bytes_read_;
  if (Input in = TryRead(); in.kind != Input::kNone) {
    empty_reads_ = 0;
    return in;
  }
  if (bytes_read_ != before) {
    empty_reads_ = 0;  // a paste's bytes, which are no key on their own
    return {};
  }
  if ((p.revents & POLLHUP) != 0) throw TerminalGone{};
  // Readable but nothing came: the input has ended, unless curses merely
  // swallowed a broken byte and the input is drained now.
  pollfd again{in_fd_, POLLIN, 0};
  if (poll(&again, 1, 0) <= 0) {
    empty_reads_ = 0;
  } else if (++empty_reads_ >= kEmptyReadsAtEnd) {
    throw TerminalGone{};
  }
  return {};
}

void TerminalInput::Take(const CursesInput& key) {
  const DosKey k = DecodeKey(key, extended_);
  for (int i = 0; i < k.count; ++i) keys_.push_back(k.bytes[i]);
}

void TerminalInput::TakeRaw(std::string_view bytes) {
  // The last focus report among the bytes, wherever it stands.
  std::size_t last = std::string_view::npos;
  for (const ReportSequence& r : kReportSequences) {
    const std::size_t at = bytes.rfind(r.bytes);
    if (at != std::string_view::npos && (last == std::string_view::npos || at > last)) {
      last = at;
      focus_report_ = r.report;
    }
  }
  const std::string typed = DecodeRawKeys(bytes, CursesKeyCode, extended_);
  for (char c : typed) keys_.push_back(static_cast<std::uint8_t>(c));
}

void TerminalInput::Keep(const Input& in) {
  if (in.kind == Input::kKey) Take(in.key);
  if (in.kind == Input::kPaste) {
    keys_.push_back(key::kExtended);
    keys_.push_back(key::kPaste);
    pastes_.push_back(in.text);
  }
}

void TerminalInput::Drain() {
  for (;;) {
    const Input in = TryRead();
    if (in.kind == Input::kNone) break;
    Keep(in);
    if (in.kind == Input::kFocusIn) focus_report_ = TerminalReport::kFocusIn;
    if (in.kind == Input::kFocusOut) focus_report_ = TerminalReport::kFocusOut;
  }
}

TerminalReport TerminalInput::TakeFocusReport() {
  const TerminalReport report = focus_report_;
  focus_report_ = TerminalReport::kNone;
  return report;
}

std::uint8_t TerminalInput::PopKey() {
  const std::uint8_t k = keys_.front();
  keys_.pop_front();
  return k;
}

bool TerminalInput::PasteIsNext() const {
  // Every 0 in the type-ahead begins a pair, whose second byte is a scan
  // code, never key::kPaste, unless the pair is a paste's.
  return !keys_.empty() && keys_.front() == key::kPaste && !pastes_.empty();
}

std::string TerminalInput::PopPaste() {
  std::string line = std::move(pastes_.front());
  pastes_.pop_front();
  return line;
}

void TerminalInput::ExpectLateReplies() {
  decoder_.ExpectReplies(NowMs() + kLateReplyWindowMs);
}

void TerminalInput::Resume(std::string_view begun) {
  decoder_.Resume(begun, NowMs());
}

}  // namespace vlnoskop
