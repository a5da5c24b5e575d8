// The 80 x 25 colour text screen as a plain value, with the rules of the DOS
// console: writing into column 80 moves the cursor to column 1 of the next row
// at once, a line end or a wrap on row 25 scrolls the screen up one row,
// Backspace moves left without erasing, carriage return goes to column 1, line
// feed moves down, and the bell rings without moving the cursor.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vlnoskop {

struct Cell {
  std::uint8_t ch = ' ';     // a Kamenický byte
  std::uint8_t attr = 0x07;  // background << 4 | text colour

  friend bool operator==(const Cell&, const Cell&) = default;
};

// DOS colour numbers.
enum Colour : std::uint8_t {
  kBlack = 0,
  kBlue = 1,
  kGreen = 2,
  kCyan = 3,
  kRed = 4,
  kMagenta = 5,
  kBrown = 6,
  kLightGray = 7,
  kDarkGray = 8,
  kLightBlue = 9,
  kLightGreen = 10,
  kLightCyan = 11,
  kLightRed = 12,
  kLightMagenta = 13,
  kYellow = 14,
  kWhite = 15,
};

class TextScreen {
 public:
  static constexpr int kCols = 80;
  static constexpr int kRows = 25;

  TextScreen();

  // Writes bytes at the cursor by the console rules (control bytes act:
  // 7 bell, 8 Backspace, 10 line feed, 13 carriage return; all others,
  // NUL included, are stored as characters).
  void Write(std::string_view kam);
  void WriteChar(std::uint8_t byte);
  // Writes the text, then a line end (carriage return and line feed).
  void WriteLn(std::string_view kam = {});

  // Fills the screen with blanks in the current colours, cursor to 1,1.
  void Clear();
  // 1-based column and row; positions outside the screen are ignored, as
  // the DOS console does.
  void GotoXY(int col, int row);
  int WhereX() const { return col_; }
  int WhereY() const { return row_; }

  void SetTextColour(int colour) { fg_ = static_cast<std::uint8_t>(colour & 0x0F); }
  void SetBackground(int colour) { bg_ = static_cast<std::uint8_t>(colour & 0x07); }
  int TextColour() const { return fg_; }
  int Background() const { return bg_; }
  std::uint8_t Attribute() const { return static_cast<std::uint8_t>(bg_ << 4 | fg_); }

  void SetCursorVisible(bool visible) { cursor_visible_ = visible; }
  bool CursorVisible() const { return cursor_visible_; }

  // 1-based.
  const Cell& At(int col, int row) const { return cells_[Index(col, row)]; }
  // A row's bytes (80 Kamenický bytes).
  std::string RowBytes(int row) const;
  // A row as the screen shows it, in UTF-8, trailing blanks removed.
  std::string RowText(int row) const;
  // All 25 rows as UTF-8, one line each, for readable test failures.
  std::string Dump() const;

  // Rings counted so far (BEL written as text); the console turns new ones
  // into sounds.
  int BellCount() const { return bells_; }

  friend bool operator==(const TextScreen&, const TextScreen&) = default;

 private:
  static int Index(int col, int row) { return (row - 1) * kCols + (col - 1); }
  void LineFeed();
  void ScrollUp();

  std::array<Cell, kCols * kRows> cells_;
  int col_ = 1;
  int row_ = 1;
  std::uint8_t fg_ = kLightGray;
  std::uint8_t bg_ = kBlack;
  bool cursor_visible_ = true;
  int bells_ = 0;
};

}  // namespace vlnoskop
