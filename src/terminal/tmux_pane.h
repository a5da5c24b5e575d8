// What the tmux server the program runs under says of the program's pane.
// tmux writes an image passed through it wherever its own terminal's cursor
// is, and that is in the active pane of the window shown: an image is only
// in the right place while the program's pane is that one. Focus reports
// tell so only where tmux has focus-events on, and a mode of tmux's own
// sends none; tmux's command line tells always.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vlnoskop {

struct TmuxPaneState {
  bool active = false;  // the active pane of the window shown
  // The pane shows a mode of tmux's own (copy mode, a tree to choose from)
  // over the program's output; leaving it, tmux draws the pane again from
  // its own grid, which holds no image.
  bool in_mode = false;

  friend bool operator==(const TmuxPaneState&, const TmuxPaneState&) = default;
};

// The command that asks it: tmux display-message for the pane named by
// TMUX_PANE, printing 1 or 0 for active and for the pane being in a mode.
// Empty without a pane name.
std::vector<std::string> TmuxPaneStateCommand(const char* pane);

// The answer read from that command's output ("1 0" and a line end, say);
// nullopt for anything else.
std::optional<TmuxPaneState> ParseTmuxPaneState(const std::string& output);

// Runs the command (tmux found on PATH; nothing read from the terminal,
// nothing written to it) and waits at most timeout_ms for the answer;
// nullopt when there is none: not inside tmux, no tmux to run, no answer in
// time (the command is then ended).
std::optional<TmuxPaneState> AskTmuxPaneState(int timeout_ms);

}  // namespace vlnoskop
