#include "web/web_console.h"

#include <emscripten.h>

#include <string>

#include "web/key_wait.h"
#include "web/web_files.h"

namespace vlnoskop {

namespace {

// The page's side (src/web/page.js passes these in as the module's members).
// JavaScript bodies, as JavaScript is written.
// clang-format off
// The page copies the changed cells' rows out of the heap into its one
// canvas image: no image is made per paint.
EM_JS(void, PagePaint,
      (const std::uint8_t* rgba, int first_col, int first_row, int last_col, int last_row,
       int cursor_visible, int col, int row, int r, int g, int b), {
        Module.vlnoskopPaint(HEAPU8, rgba, first_col, first_row, last_col, last_row,
                             cursor_visible !== 0, col, row, r, g, b);
      });
EM_JS(void, PageMirror, (const char* utf8), { Module.vlnoskopMirror(UTF8ToString(utf8)); });
EM_JS(int, PageTakeKey, (), { return Module.vlnoskopTakeKey(); });
EM_ASYNC_JS(void, PageWaitForKey, (int any_key, int line), {
  await Module.vlnoskopWaitForKey(any_key !== 0, line !== 0);
});
EM_JS(void, PageBeep, (), { Module.vlnoskopBeep(); });
EM_JS(int, PageToday, (), {
  const d = new Date();
  return d.getFullYear() * 10000 + (d.getMonth() + 1) * 100 + d.getDate();
});
EM_JS(void, PageShowChart, (const std::uint8_t* rgba), { Module.vlnoskopShowChart(HEAPU8, rgba); });
EM_JS(void, PageHideChart, (), { Module.vlnoskopHideChart(); });
// clang-format on

}  // namespace

void WebConsole::Present(bool settled) {
  if (!painted_ || !(*painted_ == screen_)) {
    // Only the cells that changed; a moved cursor alone paints no cell.
    const CellRect changed =
        PaintChangedCells(screen_, painted_ ? &*painted_ : nullptr, text_rgba_);
    const int col = screen_.WhereX();
    const int row = screen_.WhereY();
    // The VGA cursor takes the colour of its cell's text.
    const Rgb& c = kVgaPalette[screen_.At(col, row).attr & 0x0F];
    PagePaint(text_rgba_.data(), changed.first_col, changed.first_row, changed.last_col,
              changed.last_row, screen_.CursorVisible() ? 1 : 0, col, row, c.r, c.g, c.b);
    painted_ = screen_;
  }
  if (settled) {
    if (!mirrored_ || !(*mirrored_ == screen_)) {
      PageMirror(MirrorText(screen_).c_str());
      mirrored_ = screen_;
    }
    PublishResultsFiles();
  }
}

std::uint8_t WebConsole::NextKey(bool any_key) {
  int k = PageTakeKey();
  while (k < 0) {
    Present(/*settled=*/true);
    PageWaitForKey(any_key ? 1 : 0, ReadsLine() ? 1 : 0);
    k = PageTakeKey();
  }
  return static_cast<std::uint8_t>(k);
}

std::uint8_t WebConsole::ReadRawKey() {
  Present(/*settled=*/false);
  return NextKey(chart_shown_ || WaitsForAnyKey(screen_));
}

void WebConsole::Delay(int pause_ms) {
  Present(/*settled=*/false);
  emscripten_sleep(static_cast<unsigned>(pause_ms > 0 ? pause_ms : 0));
}

void WebConsole::Beep() {
  PageBeep();
}

SystemDate WebConsole::Today() {
  const int packed = PageToday();
  return SystemDate{packed / 10000, packed / 100 % 100, packed % 100};
}

Files& WebConsole::FileSystem() {
  return VisitFiles();
}

std::uint8_t WebConsole::ShowGraphicsUntilKey(const Surface& page) {
  Present(/*settled=*/false);
  PaintSurface(page, chart_rgba_);
  PageShowChart(chart_rgba_.data());
  // ReadKey, not NextKey: a paste does not answer the chart. Any key
  // leaves the chart, whatever question the text screen under it shows.
  chart_shown_ = true;
  const std::uint8_t k = ReadKey();
  chart_shown_ = false;
  PageHideChart();
  return k;
}

}  // namespace vlnoskop
