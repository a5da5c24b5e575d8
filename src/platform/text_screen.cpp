/*
 * Models the console page as a row-by-row array of cells with a 1-based cursor that stays on the
 * page. Text goes byte by byte through WriteChar, which stores or obeys it and leaves row changes
 * to LineFeed, and that scrolls at the bottom. RowText and Dump read the same cells back as UTF-8.
 */
#include "platform/text_screen.h"

#include <algorithm>

#include "platform/kamenicky.h"

namespace vlnoskop {

TextScreen::TextScreen() {
  Clear();
}

void TextScreen::Clear() {
  // The blanks take the colours set at this moment, so set colours before clearing; the bell count
  // and cursor visibility are kept.
  cells_.fill(Cell{' ', Attribute()});
  col_ = 1;
  row_ = 1;
}

void TextScreen::GotoXY(int col, int row) {
  if (col < 1 || col > kCols || row < 1 || row > kRows) return;
  col_ = col;
  row_ = row;
}

void TextScreen::ScrollUp() {
  std::copy(cells_.begin() + kCols, cells_.end(), cells_.begin());
  std::fill(cells_.end() - kCols, cells_.end(), Cell{' ', Attribute()});
}

void TextScreen::LineFeed() {
  if (row_ == kRows) {
    ScrollUp();
  } else {
    ++row_;
  }
}

void TextScreen::WriteChar(std::uint8_t byte) {
  switch (byte) {
    case 7:
      ++bells_;
      return;
    case 8:
      if (col_ > 1) --col_;
      return;
    case 10:
      LineFeed();
      return;
    case 13:
      col_ = 1;
      return;
    default:
      break;
  }
  cells_[Index(col_, row_)] = Cell{byte, Attribute()};
  // Column 80 of row 25 is cell 24 * 80 + 79 = 1999, the last; storing there scrolls at once.
  if (col_ == kCols) {
    col_ = 1;
    LineFeed();
  } else {
    ++col_;
  }
}

void TextScreen::Write(std::string_view kam) {
  for (char c : kam) WriteChar(static_cast<std::uint8_t>(c));
}

void TextScreen::WriteLn(std::string_view kam) {
  Write(kam);
  WriteChar(13);
  WriteChar(10);
}

std::string TextScreen::RowBytes(int row) const {
  std::string out;
  out.reserve(kCols);
  for (int col = 1; col <= kCols; ++col) out += static_cast<char>(At(col, row).ch);
  return out;
}

std::string TextScreen::RowText(int row) const {
  std::string bytes = RowBytes(row);
  while (!bytes.empty() && (bytes.back() == ' ' || bytes.back() == '\0')) bytes.pop_back();
  return KamToDisplayUtf8(bytes);
}

std::string TextScreen::Dump() const {
  std::string out;
  for (int row = 1; row <= kRows; ++row) {
    out += (row < 10 ? " " : "") + std::to_string(row) + "|" + RowText(row) + "\n";
  }
  return out;
}

}  // namespace vlnoskop
