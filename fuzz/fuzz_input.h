// Reading a fuzzer's bytes as the values a target needs: small numbers from
// the front, a terminal window, and a graphics page drawn from a script of
// operations. Bytes that run out read as zeros, so every input is a valid
// one.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/surface.h"
#include "terminal/pixel_page.h"

namespace vlnoskop::fuzz {

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  bool Empty() const { return at_ >= size_; }
  std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  std::uint16_t Word() {
    const std::uint16_t hi = Byte();
    return static_cast<std::uint16_t>((hi << 8) | Byte());
  }
  // Up to n bytes as a string.
  std::string Bytes(std::size_t n) {
    const std::size_t k = std::min(n, size_ - std::min(at_, size_));
    std::string out(reinterpret_cast<const char*>(data_ + at_), k);
    at_ += k;
    return out;
  }
  std::string_view Rest() const {
    return at_ >= size_ ? std::string_view()
                        : std::string_view(reinterpret_cast<const char*>(data_ + at_), size_ - at_);
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// A window of any size in cells and pixels, as the terminal might answer.
inline WindowSize WindowFrom(Input& in) {
  WindowSize window;
  window.cols = in.Word();
  window.rows = in.Word();
  window.xpixel = in.Word();
  window.ypixel = in.Word();
  return window;
}

// The largest enlargement of the page to try: up to 2 keeps one run short;
// 3 to 8 are the same code. An odd byte with bits 1 to 3 clear (1 of 16
// bytes) allows 2, which makes four times as many pixels to scale, encode
// and check: the same code again for most of a run's time.
inline int MaxFactorFrom(Input& in) {
  const std::uint8_t b = in.Byte();
  return (b & 0x0F) == 1 ? 2 : 1;
}

// A page drawn by the input: lines, pixels, texts in either font at any
// size and place (off the page too), colours, and blocks of pixels copied
// straight from the input, at most `max_ops` operations. The page is the
// same object from one run to the next, made blank again by a copy into its
// storage: a fresh page each run cost a large allocation and its page faults.
inline const Surface& DrawPageFrom(Input& in, int max_ops = 64) {
  static const Surface blank;
  static Surface page;
  page = blank;
  for (int op = 0; op < max_ops && !in.Empty(); ++op) {
    // Coordinates reach past every edge of the page.
    auto coord = [&in] { return static_cast<int>(in.Word() % 1024) - 192; };
    switch (in.Byte() % 6) {
      case 0:
        page.SetColour(in.Byte());
        break;
      case 1: {
        const int x0 = coord(), y0 = coord(), x1 = coord(), y1 = coord();
        page.Line(x0, y0, x1, y1);
        break;
      }
      case 2: {
        const int x = coord(), y = coord();
        page.PutPixel(x, y, in.Byte());
        break;
      }
      case 3: {
        const std::uint8_t f = in.Byte();
        page.SetFont((f & 1) ? SurfaceFont::kStroked : SurfaceFont::kBitmap8x8, (f >> 1) % 12);
        break;
      }
      case 4: {
        const int x = coord(), y = coord();
        page.Text(x, y, in.Bytes(in.Byte() % 24));
        break;
      }
      case 5: {
        // A row of pixels from the input: colour noise that no run-length
        // coding shortens.
        const int x = coord(), y = coord();
        const std::string row = in.Bytes(in.Byte());
        for (std::size_t i = 0; i < row.size(); ++i) {
          page.PutPixel(x + static_cast<int>(i), y, static_cast<std::uint8_t>(row[i]) & 15);
        }
        break;
      }
    }
  }
  return page;
}

}  // namespace vlnoskop::fuzz
