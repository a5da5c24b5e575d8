#include "platform/console.h"

#include <algorithm>

namespace vlnoskop {

std::uint8_t Console::ReadKeyOrPaste() {
  // The mark is taken down however the wait ends, an exception too: a key
  // waited for later by anything else is no line's.
  struct LineRead {
    bool& reads_line;
    explicit LineRead(bool& flag) : reads_line(flag) { reads_line = true; }
    ~LineRead() { reads_line = false; }
    LineRead(const LineRead&) = delete;
    LineRead& operator=(const LineRead&) = delete;
  } line_read(reads_line_);
  return NextKeyOrPaste();
}

std::uint8_t Console::NextKeyOrPaste() {
  if (held_scan_) {
    const std::uint8_t scan = *held_scan_;
    held_scan_.reset();
    return scan;
  }
  const std::uint8_t k = ReadRawKey();
  // Every edition delivers a scan code together with its 0, so reading it
  // now never waits; it tells a paste from a special key.
  if (k == key::kExtended) held_scan_ = ReadRawKey();
  return k;
}

std::uint8_t Console::ReadKey() {
  for (;;) {
    const std::uint8_t k = NextKeyOrPaste();
    if (k != key::kExtended || held_scan_ != key::kPaste) return k;
    held_scan_.reset();
    paste_.clear();
  }
}

void Console::OfferPaste(std::string text) {
  const std::size_t end = text.find_first_of("\r\n");
  if (end != std::string::npos) text.resize(end);
  paste_ = std::move(text);
}

std::string Console::TakePaste() {
  std::string line;
  line.swap(paste_);
  return line;
}

std::string TypeablePaste(std::string_view line, std::size_t room) {
  std::string out;
  for (const char c : line) {
    if (out.size() >= room) break;
    const auto b = static_cast<std::uint8_t>(c);
    if (b < 0x20 || b == 0x7F) continue;
    out += c;
  }
  return out;
}

std::string Console::ReadLine(std::size_t max_chars) {
  std::string line;
  for (;;) {
    const std::uint8_t k = ReadKeyOrPaste();
    if (k == key::kEnter) {
      screen_.WriteLn();
      return line;
    }
    if (k == key::kExtended) {
      // The scan code of a special key has no meaning in a line.
      if (ReadKeyOrPaste() == key::kPaste) {
        const std::string typed =
            TypeablePaste(TakePaste(), max_chars - std::min(max_chars, line.size()));
        line += typed;
        screen_.Write(typed);
      }
      continue;
    }
    if (k == key::kBackspace) {
      if (!line.empty()) {
        line.pop_back();
        screen_.Write("\b \b");
      }
      continue;
    }
    if (k < 0x20) continue;
    if (line.size() >= max_chars) continue;
    line += static_cast<char>(k);
    screen_.WriteChar(k);
  }
}

}  // namespace vlnoskop
