// The console of the web page: the text screen painted onto a canvas, keys
// from the page's keyboard and touch handlers, the beep through Web Audio,
// today from the browser's clock and the chart on a canvas of its own. The
// program stays synchronous: a wait for a key or a pause suspends the
// WebAssembly stack (Asyncify) and the page runs on until the key arrives.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/console.h"
#include "web/page_pixels.h"

namespace vlnoskop {

class WebConsole : public Console {
 public:
  void Delay(int pause_ms) override;
  void Beep() override;
  SystemDate Today() override;
  std::uint8_t ShowGraphicsUntilKey(const Surface& page) override;
  // The files of this visit, in memory (web_files.h).
  Files& FileSystem() override;

  // Paints the screen if it changed since the last paint. A settled screen
  // (the program waits for a key) also goes to the text mirror, and the
  // list of results files to the page.
  void Present(bool settled);

 protected:
  std::uint8_t ReadRawKey() override;

 private:
  // The next key byte, waiting for one when none is queued; any_key tells
  // the page that whatever key comes answers no question (a tap may give it),
  // and the page is told too when a line is read (text committed at once
  // is typed in as a paste).
  std::uint8_t NextKey(bool any_key);

  RgbaPixels text_rgba_;
  RgbaPixels chart_rgba_;
  std::optional<TextScreen> painted_;   // what the canvas shows
  std::optional<TextScreen> mirrored_;  // what the mirror holds
  bool chart_shown_ = false;            // the chart waits for its key
};

}  // namespace vlnoskop
