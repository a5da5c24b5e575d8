/*
 * Plays back a list of key bytes and logs what the program does in between. ReadRawKey moves
 * next_key_ through the script, and Record stamps each event with the cursor's state at that
 * moment. The counting and trace methods only read that log.
 */
#include "platform/scripted_console.h"

#include "platform/kamenicky.h"

namespace vlnoskop {

void ScriptedConsole::AddKeys(std::string_view keys) {
  for (char c : keys) keys_.push_back(static_cast<std::uint8_t>(c));
}

void ScriptedConsole::AddUtf8Keys(std::string_view utf8) {
  AddKeys(Utf8ToKam(utf8));
}

void ScriptedConsole::Record(Event::Kind kind, int value) {
  events_.push_back(
      Event{kind, value, screen_.WhereX(), screen_.WhereY(), screen_.CursorVisible()});
}

void ScriptedConsole::AddPaste(std::string_view text) {
  // Stored under the index its first key is about to take: after three keys, the paste is filed at
  // 3 and its two keys become 3 and 4.
  pastes_[keys_.size()] = std::string(text);
  keys_.push_back(key::kExtended);
  keys_.push_back(key::kPaste);
}

std::uint8_t ScriptedConsole::ReadRawKey() {
  if (next_key_ >= keys_.size()) throw KeysExhausted{};
  // The text is offered before the first of its two keys is returned, so it is there when the
  // program sees them.
  if (const auto it = pastes_.find(next_key_); it != pastes_.end()) OfferPaste(it->second);
  const std::uint8_t k = keys_[next_key_++];
  Record(Event::kKey, k);
  return k;
}

void ScriptedConsole::Delay(int pause_ms) {
  Record(Event::kDelay, pause_ms);
}

void ScriptedConsole::Beep() {
  Record(Event::kBeep, 0);
}

std::uint8_t ScriptedConsole::ShowGraphicsUntilKey(const Surface& page) {
  if (keep_pages_) pages_.push_back(page);
  // Recorded before waiting for a key, so the page is in the log even if the script has run out
  // and ReadKey throws.
  Record(Event::kGraphics, static_cast<int>(pages_.size()));
  return ReadKey();
}

int ScriptedConsole::BeepCount() const {
  int n = 0;
  for (const auto& e : events_) n += e.kind == Event::kBeep;
  return n;
}

std::vector<int> ScriptedConsole::Delays() const {
  std::vector<int> out;
  for (const auto& e : events_) {
    if (e.kind == Event::kDelay) out.push_back(e.value);
  }
  return out;
}

std::string ScriptedConsole::EventTrace() const {
  std::string out;
  for (const auto& e : events_) {
    if (!out.empty()) out += ' ';
    switch (e.kind) {
      case Event::kKey:
        out += "key:" + std::to_string(e.value);
        break;
      case Event::kBeep:
        out += "beep";
        break;
      case Event::kDelay:
        out += "delay:" + std::to_string(e.value);
        break;
      case Event::kGraphics:
        out += "graphics";
        break;
    }
  }
  return out;
}

}  // namespace vlnoskop
