#include "terminal/paint.h"

#include "platform/kamenicky.h"

namespace vlnoskop {

std::vector<PaintRun> DiffScreens(const TextScreen* painted, const TextScreen& now) {
  std::vector<PaintRun> runs;
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    PaintRun* open = nullptr;  // the run the previous cell belongs to
    for (int col = 1; col <= TextScreen::kCols; ++col) {
      const Cell& cell = now.At(col, row);
      if (painted != nullptr && painted->At(col, row) == cell) {
        open = nullptr;
        continue;
      }
      if (open == nullptr || open->attr != cell.attr) {
        runs.push_back(PaintRun{row, col, cell.attr, {}});
        open = &runs.back();
      }
      open->kam += static_cast<char>(cell.ch);
    }
  }
  return runs;
}

std::wstring DisplayText(std::string_view kam) {
  std::wstring out;
  out.reserve(kam.size());
  for (char c : kam) out += static_cast<wchar_t>(KamDisplayGlyph(static_cast<std::uint8_t>(c)));
  return out;
}

}  // namespace vlnoskop
