// What the program needs from the machine, and nothing more: the text screen,
// one key at a time, pauses, the beep, today's date, the graphics page and
// the storage of results files.
// The program talks to one Console; tests hand it a scripted one, main the
// real terminal.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "platform/surface.h"
#include "platform/text_screen.h"

namespace vlnoskop {

struct SystemDate {
  int year = 0;   // e.g. 2026
  int month = 0;  // 1..12
  int day = 0;    // 1..31
};

// Key bytes as ReadKey delivers them.
namespace key {
inline constexpr std::uint8_t kExtended = 0;  // followed by a scan code
inline constexpr std::uint8_t kBackspace = 8;
inline constexpr std::uint8_t kEnter = 13;
inline constexpr std::uint8_t kEscape = 27;
// Scan codes that follow kExtended.
inline constexpr std::uint8_t kF1 = 0x3B;
inline constexpr std::uint8_t kF10 = 0x44;
inline constexpr std::uint8_t kF11 = 0x85;
inline constexpr std::uint8_t kF12 = 0x86;
inline constexpr std::uint8_t kHome = 0x47;
inline constexpr std::uint8_t kUp = 0x48;
inline constexpr std::uint8_t kPgUp = 0x49;
inline constexpr std::uint8_t kLeft = 0x4B;
inline constexpr std::uint8_t kRight = 0x4D;
inline constexpr std::uint8_t kEnd = 0x4F;
inline constexpr std::uint8_t kDown = 0x50;
inline constexpr std::uint8_t kPgDn = 0x51;
inline constexpr std::uint8_t kIns = 0x52;
inline constexpr std::uint8_t kDel = 0x53;
// Not a key of the keyboard: "a paste is waiting" (see Console::OfferPaste).
inline constexpr std::uint8_t kPaste = 0xFE;
}  // namespace key

class Console {
 public:
  virtual ~Console() = default;

  TextScreen& Screen() { return screen_; }
  const TextScreen& Screen() const { return screen_; }

  // One key byte, waiting for it (the screen is brought up to date first).
  // A function or cursor key arrives as 0 and then its scan code. A paste
  // is no key here: it is dropped (a question of one key, a pause and the
  // chart are neither typed into nor answered by it).
  std::uint8_t ReadKey();
  // One key byte for a routine that reads a line: as ReadKey, except that a
  // paste arrives as 0 followed by key::kPaste, its line waiting in
  // TakePaste.
  std::uint8_t ReadKeyOrPaste();

  // The edition hands over a paste, already in Kamenický bytes; only its
  // first line is kept (up to the first CR or LF), whatever its length: a
  // paste is not held to any type-ahead bound. The edition's key reading
  // then delivers 0, key::kPaste.
  void OfferPaste(std::string text);
  // The paste's line, which is then cleared.
  std::string TakePaste();

  virtual void Delay(int pause_ms) = 0;
  // The short click of an accepted key: 1000 Hz for 10 ms.
  virtual void Beep() = 0;
  virtual SystemDate Today() = 0;
  // Shows a finished graphics page until a key is pressed and returns that
  // key (a special key's scan code stays waiting for the next ReadKey). The
  // text screen is unchanged by it.
  virtual std::uint8_t ShowGraphicsUntilKey(const Surface& page) = 0;
  // Where results files are kept: the disk, or memory.
  virtual Files& FileSystem() = 0;

  // The console's ordinary line input: typed characters are echoed,
  // Backspace erases the last one, Enter ends the line and moves to the start
  // of the next row. At most max_chars characters are kept; further keys are
  // not taken. Special keys and other control keys are ignored. A paste
  // types its printable characters up to the room the line has left.
  std::string ReadLine(std::size_t max_chars = 255);

 protected:
  // The edition's next key byte, waiting for it; a paste comes as 0 and
  // key::kPaste, right after OfferPaste.
  virtual std::uint8_t ReadRawKey() = 0;
  // A scan code was read ahead with its 0 and waits for the next read.
  bool ScanCodeHeld() const { return held_scan_.has_value(); }
  // The key waited for goes to a routine that reads a line: a paste would
  // be typed into it (ReadKeyOrPaste, not ReadKey).
  bool ReadsLine() const { return reads_line_; }

  TextScreen screen_;

 private:
  // The scan code read together with its 0 (to see whether it was a paste),
  // delivered by the next read.
  std::optional<std::uint8_t> held_scan_;
  std::string paste_;
  bool reads_line_ = false;

  std::uint8_t NextKeyOrPaste();
};

// The characters of a pasted line that can be typed into a line: its
// printable bytes (control bytes and DEL are left out), at most room of them.
std::string TypeablePaste(std::string_view line, std::size_t room);

}  // namespace vlnoskop
