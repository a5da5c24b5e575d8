// The cell encoder, fed pages drawn from the input (texts anywhere, in any
// bytes, fonts and sizes) and areas of any size. Played on a model terminal
// its output writes every cell of the area exactly once, row by row, in
// valid UTF-8, with nothing outside the area, and ends with the colours
// reset.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_input.h"
#include "terminal/chart_render.h"

namespace {

// Run on every byte of the output: kept out of the coverage instrumentation,
// which is for the program's own code.
__attribute__((no_sanitize("coverage"))) void Play(const std::string& out, int cols, int rows) {
  const std::string reset = "\x1b[0m";
  if (out.size() < reset.size() ||
      out.compare(out.size() - reset.size(), reset.size(), reset) != 0) {
    std::abort();
  }
  if (cols == 0 || rows == 0) {
    if (out != reset) std::abort();
    return;
  }
  int row = -1, col = 0, next_row = 0;
  std::size_t i = 0;
  while (i < out.size()) {
    const auto b = static_cast<unsigned char>(out[i]);
    if (b == 0x1b) {
      if (i + 1 >= out.size() || out[i + 1] != '[') std::abort();
      std::size_t j = i + 2;
      int first = 0, second = 0, count = 1;
      while (j < out.size() && ((out[j] >= '0' && out[j] <= '9') || out[j] == ';')) {
        if (out[j] == ';') {
          ++count;
        } else if (count == 1) {
          first = first * 10 + (out[j] - '0');
        } else {
          second = second * 10 + (out[j] - '0');
        }
        if (first > 100000 || second > 100000) std::abort();
        ++j;
      }
      if (j >= out.size()) std::abort();
      if (out[j] == 'H') {
        // Rows in order, each from its first column, the last one full.
        if (row >= 0 && col != cols) std::abort();
        if (first != next_row + 1 || second != 1) std::abort();
        row = next_row++;
        col = 0;
      } else if (out[j] != 'm') {
        std::abort();
      }
      i = j + 1;
      continue;
    }
    std::size_t len = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : 4;
    if (b >= 0x80 && (b & 0xC0) == 0x80) std::abort();
    if (b < 0x20 || b == 0x7F) std::abort();  // a control byte would move the cursor
    if (i + len > out.size()) std::abort();
    for (std::size_t k = 1; k < len; ++k) {
      if ((static_cast<unsigned char>(out[i + k]) & 0xC0) != 0x80) std::abort();
    }
    if (row < 0 || col >= cols) std::abort();
    ++col;
    i += len;
  }
  if (next_row != rows || col != cols) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vlnoskop::fuzz::Input in(data, size);
  // Areas up to 300 x 120 cells (the code is the same up to its largest),
  // and now and then nonsense sizes, which count as none. Most runs take an
  // area up to 100 x 40 (a kind with any of bits 4 to 6 set): every cell
  // is the same work, and a ninth of the cells makes a run that much shorter.
  const std::uint8_t kind = in.Byte();
  int cols = 1 + in.Word() % 300;
  int rows = 1 + in.Word() % 120;
  if ((kind & 0x70) != 0 && kind < 0xFE) {
    cols = 1 + (cols - 1) % 100;
    rows = 1 + (rows - 1) % 40;
  }
  if (kind == 0xFF) cols = -cols;
  if (kind == 0xFE) rows = 0;
  const vlnoskop::Surface& page = vlnoskop::fuzz::DrawPageFrom(in);
  const std::string out = vlnoskop::RenderCells(page, cols, rows);
  Play(out, std::max(cols, 0), std::max(rows, 0));
  return 0;
}
