// Helpers for driving the biorhythm section on the scripted console: a
// console that keeps the screen as it stood at every key read, a key script
// with named positions.
#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kamenicky.h"
#include "platform/scripted_console.h"
#include "support/test_files.h"

namespace vlnoskop::testing {

// Keeps a copy of the screen at every key read: the screen as the user sees
// it while the program waits for that key.
class SnapshotConsole : public ScriptedConsole {
 public:
  std::uint8_t ReadRawKey() override {
    screens_.push_back(Screen());
    graphics_.push_back(showing_graphics_);
    return ScriptedConsole::ReadRawKey();
  }
  std::uint8_t ShowGraphicsUntilKey(const Surface& page) override {
    showing_graphics_ = true;
    struct Reset {
      bool& flag;
      ~Reset() { flag = false; }
    } reset{showing_graphics_};
    return ScriptedConsole::ShowGraphicsUntilKey(page);
  }

  // The screen while key number `index` (0-based, in script order) was awaited.
  const TextScreen& ScreenAtKey(std::size_t index) const {
    if (index >= screens_.size()) throw std::out_of_range("no key read at that position");
    return screens_[index];
  }
  std::size_t KeysRead() const { return screens_.size(); }
  // Was key number `index` the key that ended a graphics page?
  bool ReadWhileGraphicsShown(std::size_t index) const { return graphics_.at(index); }

 private:
  std::vector<TextScreen> screens_;
  std::vector<bool> graphics_;
  bool showing_graphics_ = false;
};

// A key script with named positions: Mark("x") names the next key added.
class Script {
 public:
  Script& Add(std::string_view keys) {
    keys_ += keys;
    return *this;
  }
  Script& AddUtf8(std::string_view utf8) { return Add(Utf8ToKam(utf8)); }
  Script& Mark(const std::string& name) {
    marks_[name] = keys_.size();
    return *this;
  }
  std::size_t At(const std::string& name) const { return marks_.at(name); }
  const std::string& Keys() const { return keys_; }

 private:
  std::string keys_;
  std::map<std::string, std::size_t> marks_;
};

inline std::string Blanks(int count) {
  return std::string(static_cast<std::size_t>(count), ' ');
}

}  // namespace vlnoskop::testing
