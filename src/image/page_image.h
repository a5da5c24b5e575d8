// A finished graphics page as an image of palette indices, and as a PNG:
// what every edition that hands the chart on as a picture (a terminal's
// kitty graphics, the command line's --png) makes of the same Surface.
// Pure functions.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/surface.h"

namespace vlnoskop {

// Palette indices of an image, row by row.
struct IndexedImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
};

// Sides above 0 and one index for each pixel.
bool IsWellFormed(const IndexedImage& image);

// The page enlarged by a whole factor (1 and up; less counts as 1, more than
// kMaxPageFactor as that): each page pixel becomes a factor x factor block,
// so the enlarged chart stays as crisp as the page.
IndexedImage ScalePageUp(const Surface& page, int factor);
inline constexpr int kMaxPageFactor = 8;

// A 4-bit palette PNG of the image, or of the page (empty if libpng fails).
std::string EncodePng(const IndexedImage& image);
std::string EncodePng(const Surface& page);

}  // namespace vlnoskop
