// The graphics page on the terminal: the presenter chosen once (forced, or
// the terminal asked what it can show), the page written past curses with
// it, and erased again.
#pragma once

#include <optional>
#include <string>

#include "platform/surface.h"
#include "terminal/chart_render.h"
#include "terminal/curses_session.h"
#include "terminal/graphics_probe.h"
#include "terminal/input/terminal_input.h"
#include "terminal/pixel_page.h"

namespace vlnoskop {

struct GraphicsPageOptions {
  std::optional<GraphicsMode> forced;  // else the probe decides
  bool inside_tmux = false;            // wrap the probe in tmux's passthrough
  int probe_timeout_ms = 250;
  // Inside tmux, tmux asked whether the pane is the active one before an
  // image is written (focus reports come only with tmux's focus-events).
  bool ask_tmux = false;
};

class GraphicsPages {
 public:
  GraphicsPages(CursesSession& session, TerminalInput& input, const GraphicsPageOptions& options)
      : session_(session), input_(input), options_(options) {}

  // Chooses the presenter if that was not done yet: the forced one, cells on
  // the Linux console (no pixel graphics there, and it would print the kitty
  // query as text), else the terminal's answer to the probe. Inside tmux a
  // forced pixel presenter is kept only when the wrapped probe is answered:
  // only then does tmux let an image pass. Keys typed meanwhile stay in the
  // input's type-ahead.
  //
  // A presenter the probe chose is chosen again, by asking anew, when the
  // window's size has changed since the last answer (a terminal states the
  // largest sixel image for the window it has at that moment; only one that
  // answered before is asked, and unanswered now, the last answer stays),
  // and inside tmux also when the last probe went unanswered (the user may
  // have allowed the passthrough since).
  // `new_chart` is false for the same chart shown again after a resize;
  // inside tmux only a new chart asks, as only then is the program's pane
  // surely the active one, where the terminal's answer goes.
  void ChoosePresenter(bool new_chart = true);
  // The page on the terminal: in pixels enlarged by the largest whole factor
  // that fits and centred (PixelPageBytes; inside tmux wrapped as the probe
  // was), else in cells over the whole terminal. The terminal then shows
  // something curses does not know of: repaint all afterwards. Shown again
  // (after a resize), a kitty image shown before is deleted first.
  //
  // Inside tmux a pixel page asks for focus reports: tmux writes a passed
  // image wherever its terminal's cursor is, and that is in the active
  // pane. So the image is written only while the program's pane has the
  // focus (as far as the reports tell, up to tmux's answer to the DA1 sent
  // after the cursor move), and shown again when the focus comes back.
  void Show(const Surface& page);
  // The focus reports: the pane has lost the focus (a kitty image is
  // deleted: tmux draws over a sixel itself), or has it back (the page is
  // shown again).
  void FocusOut();
  void FocusIn(const Surface& page);
  // Where tmux can be asked, while the page waits for the focus or shows:
  // how long a wait for input may last before tmux is asked again (-1: no
  // limit), and the asking, which shows the page once the pane is active
  // again and out of tmux's modes (copy mode, a tree to choose from: tmux
  // draws over the image, passes nothing of the pane's output meanwhile
  // and, leaving the mode, draws the pane again from its own grid, which
  // holds no image).
  int RecheckFocusAfterMs() const;
  void RecheckFocus(const Surface& page);
  // The terminal blank again (a kitty image deleted, focus reports off).
  void Erase();

  // The presenter, once chosen.
  std::optional<GraphicsMode> Mode() const { return mode_; }
  // What deletes a page the terminal still keeps when the program ends.
  std::string Leftover() const;

 private:
  // Sends a query and reads the replies until the DA1 reply or the probe's
  // time is up; keys typed meanwhile go to the input's type-ahead.
  ProbeResult AskTerminal(std::string_view query);
  // The window now, as TIOCGWINSZ tells it (curses' size without pixels
  // where it does not).
  WindowSize WindowNow() const;
  // Inside tmux the delete goes the way the image went.
  std::string KittyDeleteAll() const;

  CursesSession& session_;
  TerminalInput& input_;
  GraphicsPageOptions options_;
  std::optional<GraphicsMode> mode_;
  bool kitty_shown_ = false;
  bool focus_reports_ = false;   // asked for (CSI ? 1004 h)
  bool focused_ = true;          // the pane has the focus, as far as known
  ImageLimit sixel_limit_;       // as the probe found it
  bool probed_ = false;          // the probe chose mode_
  bool probe_answered_ = false;  // ... and the terminal answered it
  WindowSize probed_window_;     // the window it was asked for
};

}  // namespace vlnoskop
