// The console for tests and the fuzzer: keys come from a script, pauses and
// beeps are recorded instead of performed, today is fixed, and graphics pages
// are kept for inspection, results files are kept in memory. When the script
// runs out, ReadKey throws KeysExhausted, so a test can stop a run anywhere
// and read the screen and the files.
#pragma once

#include <cstdint>
#include <exception>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "platform/memory_files.h"

namespace vlnoskop {

struct KeysExhausted : std::exception {
  const char* what() const noexcept override { return "the key script has run out"; }
};

class ScriptedConsole : public Console {
 public:
  // What happened, in order, with where the cursor stood at that moment.
  struct Event {
    enum Kind { kKey, kBeep, kDelay, kGraphics } kind;
    int value = 0;  // the key byte, or the pause in ms
    int col = 0;
    int row = 0;
    bool cursor_visible = false;
  };

  ScriptedConsole() = default;
  explicit ScriptedConsole(std::string_view keys) { AddKeys(keys); }

  // Keys as bytes (Kamenický): "a\r", "\0\x3b" (F1) and so on.
  void AddKeys(std::string_view keys);
  // Keys written in UTF-8 ("Žena"), converted to Kamenický.
  void AddUtf8Keys(std::string_view utf8);
  // A paste (Kamenický bytes) at this place in the script, as an edition
  // hands one over: OfferPaste, then the keys 0 and key::kPaste.
  void AddPaste(std::string_view text);
  void SetToday(SystemDate today) { today_ = today; }
  // Long runs (the fuzzer) need not keep every chart page they showed.
  void SetKeepPages(bool keep) { keep_pages_ = keep; }

  void Delay(int pause_ms) override;
  void Beep() override;
  SystemDate Today() override { return today_; }
  std::uint8_t ShowGraphicsUntilKey(const Surface& page) override;
  Files& FileSystem() override { return files_ != nullptr ? *files_ : disk_; }

  // The results files of the run (unless other files were put in their
  // place), and the faults to inject into them.
  MemoryFiles& Disk() { return disk_; }
  const MemoryFiles& Disk() const { return disk_; }
  // Results files go to these instead (the real disk, or a watcher); they
  // must outlive the console.
  void UseFiles(Files& files) { files_ = &files; }

  // Keys the program has not taken yet (a scan code read ahead with its 0
  // among them).
  std::size_t KeysLeft() const { return keys_.size() - next_key_ + (ScanCodeHeld() ? 1 : 0); }
  const std::vector<Event>& Events() const { return events_; }
  int BeepCount() const;
  std::vector<int> Delays() const;
  const std::vector<Surface>& GraphicsPages() const { return pages_; }
  // Events of the given kinds only, e.g. to check the order beep/pause.
  std::string EventTrace() const;  // "key:97 beep delay:300 ..."

 protected:
  std::uint8_t ReadRawKey() override;

 private:
  void Record(Event::Kind kind, int value);

  std::vector<std::uint8_t> keys_;
  std::map<std::size_t, std::string> pastes_;  // by the place of their 0 in keys_
  std::size_t next_key_ = 0;
  std::vector<Event> events_;
  std::vector<Surface> pages_;
  SystemDate today_{2026, 12, 20};
  bool keep_pages_ = true;
  MemoryFiles disk_;
  Files* files_ = nullptr;
};

}  // namespace vlnoskop
