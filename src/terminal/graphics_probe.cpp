#include "terminal/graphics_probe.h"

#include <algorithm>

#include "terminal/pixel_page.h"

namespace vlnoskop {

namespace {

constexpr char kEsc = '\x1b';
constexpr char kBel = '\x07';
// A reply longer than this is not one we asked for.
constexpr std::size_t kLongestCsi = 64;
constexpr std::size_t kLongestApc = 4096;

}  // namespace

std::string ProbeQuery(bool inside_tmux) {
  // A one-pixel image that is only checked, never stored or shown (a=q).
  const std::string kitty = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
  // XTSMGRAPHICS: read (1) the largest size (0) of sixel graphics (2).
  const std::string sixel_size = "\x1b[?2;1;0S";
  const std::string da1 = "\x1b[c";
  if (inside_tmux) {
    return TmuxPassthrough(kitty) + TmuxPassthrough(sixel_size) + TmuxPassthrough(da1);
  }
  return kitty + sixel_size + da1;
}

void ProbeParser::Feed(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char b = bytes[i];
    switch (state_) {
      case State::kGround:
        if (b == kEsc) {
          pending_.assign(1, kEsc);
          state_ = State::kEscape;
        } else {
          keys_ += b;
        }
        break;
      case State::kEscape:
        if (b == kEsc) {
          keys_ += kEsc;  // the first one was the Escape key
          break;
        }
        pending_ += b;
        if (b == '[') {
          state_ = State::kCsi;
        } else if (b == '_') {
          state_ = State::kApc;
        } else if (b == 'O') {
          state_ = State::kSs3;
        } else {
          keys_ += pending_;  // Alt with a key
          pending_.clear();
          state_ = State::kGround;
        }
        break;
      case State::kCsi:
        if (b == kEsc) {
          keys_ += pending_;
          pending_.assign(1, kEsc);
          state_ = State::kEscape;
          break;
        }
        pending_ += b;
        if (b >= 0x40 && b <= 0x7E) {
          EndCsi();
        } else if (pending_.size() > kLongestCsi) {
          keys_ += pending_;
          pending_.clear();
          state_ = State::kGround;
        }
        break;
      case State::kApc:
        if (b == kEsc) {
          state_ = State::kApcEscape;
        } else if (b == kBel) {
          EndApc();
        } else if (pending_.size() < kLongestApc) {
          pending_ += b;
        }
        break;
      case State::kApcEscape:
        EndApc();
        if (b != '\\') {
          // The string ended without its terminator; the ESC starts anew.
          pending_.assign(1, kEsc);
          state_ = State::kEscape;
          Feed(std::string_view(&bytes[i], 1));
        }
        break;
      case State::kSs3:
        pending_ += b;
        keys_ += pending_;
        pending_.clear();
        state_ = State::kGround;
        break;
    }
  }
}

void ProbeParser::EndCsi() {
  // pending_ is ESC [ params final.
  const std::string_view body = std::string_view(pending_).substr(2);
  if (body.size() >= 2 && body.front() == '?' && body.back() == 'c') {
    result_.answered = true;
    std::string_view params = body.substr(1, body.size() - 2);
    while (!params.empty()) {
      const std::size_t semi = params.find(';');
      const std::string_view param = params.substr(0, semi);
      if (param == "4") result_.sixel = true;
      if (semi == std::string_view::npos) break;
      params.remove_prefix(semi + 1);
    }
  } else if (body.size() >= 2 && body.front() == '?' && body.back() == 'S') {
    // An XTSMGRAPHICS reply: "?2;0;width;height" is the sixel size; another
    // item or status says nothing of it.
    int values[4] = {};
    int count = 0;
    bool digits = true;
    for (const char c : body.substr(1, body.size() - 2)) {
      if (c == ';') {
        if (++count >= 4) break;
      } else if (c >= '0' && c <= '9') {
        if (values[count] < 100000) values[count] = values[count] * 10 + (c - '0');
      } else {
        digits = false;
      }
    }
    if (digits && count == 3 && values[0] == 2 && values[1] == 0) {
      result_.sixel_max_width = values[2];
      result_.sixel_max_height = values[3];
    }
  } else {
    keys_ += pending_;  // a key the user pressed (an arrow, F5, ...)
  }
  pending_.clear();
  state_ = State::kGround;
}

void ProbeParser::EndApc() {
  // pending_ is ESC _ and the string's content. Only the graphics reply
  // "G<keys>;OK" means yes; an error message or another string means no.
  const std::string_view content = std::string_view(pending_).substr(2);
  if (!content.empty() && content.front() == 'G') {
    const std::size_t semi = content.find(';');
    if (semi != std::string_view::npos && content.substr(semi + 1) == "OK") result_.kitty = true;
  }
  pending_.clear();
  state_ = State::kGround;
}

std::string ProbeParser::TakeUnfinished() {
  if (state_ == State::kGround || state_ == State::kSs3) return {};
  std::string begun;
  begun.swap(pending_);
  if (state_ == State::kApcEscape) begun += '\x1b';
  state_ = State::kGround;
  return begun;
}

void ProbeParser::Finish() {
  switch (state_) {
    case State::kEscape:
    case State::kSs3:
      keys_ += pending_;
      break;
    case State::kCsi:
      // A reply cut short by the timeout is dropped; anything else was typed.
      if (pending_.size() < 3 || pending_[2] != '?') keys_ += pending_;
      break;
    case State::kApc:
    case State::kApcEscape:
    case State::kGround:
      break;
  }
  pending_.clear();
  state_ = State::kGround;
}

std::string_view GraphicsSettingName(const char* value) {
  if (value == nullptr) return {};
  std::string_view name(value);
  constexpr std::string_view kBlanks = " \t\n\r\v\f";
  const std::size_t first = name.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return name.substr(first, name.find_last_not_of(kBlanks) - first + 1);
}

std::optional<GraphicsMode> GraphicsOverride(const char* value) {
  const std::string_view name = GraphicsSettingName(value);
  // Compared letter by letter in ASCII: the locale's case rules (a Turkish
  // dotless i) must not decide what the setting names.
  const auto is = [name](std::string_view want) {
    return name.size() == want.size() &&
           std::equal(name.begin(), name.end(), want.begin(), [](char a, char b) {
             return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
           });
  };
  if (is("sixel")) return GraphicsMode::kSixel;
  if (is("kitty")) return GraphicsMode::kKitty;
  if (is("cells")) return GraphicsMode::kCells;
  return std::nullopt;
}

GraphicsMode ChooseGraphicsMode(const ProbeResult& result) {
  if (result.kitty) return GraphicsMode::kKitty;
  if (result.sixel) return GraphicsMode::kSixel;
  return GraphicsMode::kCells;
}

}  // namespace vlnoskop
