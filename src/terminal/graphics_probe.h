// Asking the terminal how it can show a graphics page: the kitty graphics
// query, the largest sixel image it takes (XTSMGRAPHICS), then the primary
// device attributes request (DA1). Every terminal answers DA1, so its reply
// ends the probe; a parameter 4 in it means sixel.
// Whatever else arrives meanwhile was typed by the user and is kept as keys.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "terminal/chart_render.h"

namespace vlnoskop {

struct ProbeResult {
  bool answered = false;  // the DA1 reply came
  bool sixel = false;     // DA1 listed parameter 4
  bool kitty = false;     // the kitty graphics query was answered OK
  // The largest sixel image the terminal shows, as it said (0: it did not
  // say); xterm, for one, drops a larger image whole.
  int sixel_max_width = 0;
  int sixel_max_height = 0;

  friend bool operator==(const ProbeResult&, const ProbeResult&) = default;
};

// The bytes to send. Inside tmux each query is wrapped in tmux's passthrough
// sequence, so that it reaches the terminal tmux runs in: tmux forwards it
// only when the user allows passthrough, so an answer inside tmux also
// proves that an image can pass the same way; otherwise the probe times out.
std::string ProbeQuery(bool inside_tmux);

// Splits what the terminal sends during the probe into its replies and the
// user's keys. Bytes may arrive in any pieces; a reply split across reads is
// still recognised.
class ProbeParser {
 public:
  void Feed(std::string_view bytes);
  // The DA1 reply has been read: no further reply is expected.
  bool Done() const { return result_.answered; }
  // The escape sequence the bytes so far leave begun (from its ESC), taken
  // out of the parser: its rest would come later, elsewhere.
  std::string TakeUnfinished();
  // Ends the probe (the DA1 reply came or the time ran out): a sequence left
  // incomplete becomes keys unless it can only be the start of a reply.
  void Finish();

  const ProbeResult& Result() const { return result_; }
  // The user's bytes, in the order they arrived (raw terminal input).
  const std::string& Keys() const { return keys_; }

 private:
  enum class State { kGround, kEscape, kCsi, kApc, kApcEscape, kSs3 };
  void EndCsi();
  void EndApc();

  State state_ = State::kGround;
  std::string pending_;  // the sequence being read, from its ESC
  ProbeResult result_;
  std::string keys_;
};

// The VLNOSKOP_GRAPHICS value without the blanks around it (a value set
// as ' cells' or read from a file with its line end); empty for none.
std::string_view GraphicsSettingName(const char* value);

// The presenter forced by VLNOSKOP_GRAPHICS ("sixel", "kitty" or "cells",
// in any case, blanks around it ignored); nothing for an unset, blank or
// unknown value.
std::optional<GraphicsMode> GraphicsOverride(const char* value);

// The best presenter the terminal answered for: kitty graphics, then sixel,
// else Unicode cells.
GraphicsMode ChooseGraphicsMode(const ProbeResult& result);

}  // namespace vlnoskop
