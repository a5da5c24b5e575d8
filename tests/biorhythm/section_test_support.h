// Helpers for driving the biorhythm section on the scripted console: a
// console that keeps the screen as it stood at every key read, a key script
// with named positions.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kamenicky.h"
#include "platform/scripted_console.h"
#include "support/key_script.h"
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

}  // namespace vlnoskop::testing
