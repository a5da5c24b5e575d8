// Waiting for the terminal's input and turning it into DOS key bytes, kept
// in the order typed. The input flows through the steps of this folder:
// curses reads the bytes (it knows the terminal's key sequences and notices
// a resize), bytes_to_characters puts the typed characters together,
// characters_to_sequences tells keys from the terminal's replies and pastes
// (none of them keys), keys_to_console_keys makes each key the PC's key
// bytes, and the type-ahead here hands them out. Bytes read past curses
// (while the terminal is asked something) go straight to the last step.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "terminal/input/bytes_to_characters.h"
#include "terminal/input/characters_to_sequences.h"
#include "terminal/input/keys_to_console_keys.h"

namespace vlnoskop {

// What one wait for input brought.
struct Input {
  // kFocusIn, kFocusOut: the terminal's focus reports; kTerminalReply: an
  // answer of the terminal; kPaste: a bracketed paste. None of them keys.
  enum Kind {
    kNone,
    kKey,
    kResize,
    kTimeout,
    kFocusIn,
    kFocusOut,
    kTerminalReply,
    kPaste
  } kind = kNone;
  CursesInput key;
  std::string text;  // a paste's first line (Kamenický), a reply's bytes
};

class TerminalInput {
 public:
  // Once curses is set up: the key sequences it knows are read from it.
  explicit TerminalInput(int in_fd);

  // What curses has already, without waiting: a key, a resize, or nothing
  // (a character begun waits for its rest).
  Input TryRead();
  // Waits at most timeout_ms (-1: for good). Throws TerminalGone when the
  // terminal has hung up or its input has ended.
  Input Wait(int timeout_ms);

  // A key read: its DOS key bytes join the type-ahead.
  void Take(const CursesInput& key);
  // A key or a paste read joins the type-ahead (a paste as 0, key::kPaste
  // with its line beside); anything else is no key.
  void Keep(const Input& in);
  // Raw terminal bytes read past curses join the type-ahead as keys.
  void TakeRaw(std::string_view bytes);
  // Everything curses holds already joins the type-ahead (a resize among
  // it is dropped: whoever drains repaints anyway; a focus report is kept
  // for TakeFocusReport).
  void Drain();
  // The last focus report met while draining or among raw bytes since the
  // last call (kNone: none), so that a page being shown learns that the
  // terminal's focus went meanwhile.
  TerminalReport TakeFocusReport();

  bool HasKey() const { return !keys_.empty(); }
  // The oldest key of the type-ahead; only when HasKey().
  std::uint8_t PopKey();
  // After a 0 was popped: is it a paste's? Then PopPaste gives its line
  // (and PopKey its key::kPaste).
  bool PasteIsNext() const;
  std::string PopPaste();

  // The terminal was asked something that it has not answered yet: its
  // late answer, even in pieces, is still no key.
  void ExpectLateReplies();
  // A sequence that began while the input was read past curses.
  void Resume(std::string_view begun);

  int Fd() const { return in_fd_; }

 private:
  // Inside a paste, once curses holds nothing: a block of the paste read
  // straight from the terminal (curses reads a byte per system call).
  // False when nothing could be read now.
  bool ReadPasteBlock();

  int in_fd_;
  ExtendedKeyCodes extended_;
  Utf8Assembler utf8_;  // a typed character of several bytes, as far as it came
  int empty_reads_ = 0;
  // Curses' last read found nothing: it holds no byte read ahead.
  bool curses_drained_ = false;
  bool paste_start_is_no_key_ = false;  // no key of the terminal begins with it
  std::uint64_t bytes_read_ = 0;    // by curses or straight, to tell a wait that brought something
  std::deque<std::uint8_t> keys_;   // type-ahead, in the order typed
  std::deque<std::string> pastes_;  // the lines of the pastes among keys_
  SequenceDecoder decoder_;
  TerminalReport focus_report_ = TerminalReport::kNone;
};

}  // namespace vlnoskop
