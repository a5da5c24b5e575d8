// Turning a finished graphics page into bytes for a terminal: sixel, kitty
// graphics, or Unicode cells for terminals without pixel graphics. Pure
// functions: the terminal console decides which one to use and writes the
// bytes with the cursor at the top-left cell.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/surface.h"

namespace vlnoskop {

enum class GraphicsMode { kSixel, kKitty, kCells };

// Palette indices of an image, row by row.
struct IndexedImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
};

// The page at the largest size that fits width_px x height_px with its 4:3
// aspect kept, never enlarged (a size of 0 or less means "unknown": the page
// keeps its own size). Shrinking keeps every lit pixel: each image pixel
// takes the most frequent non-black colour of the page pixels it covers
// (the higher palette index on a tie), and is black only where they all are.
IndexedImage ScalePageToFit(const Surface& page, int width_px, int height_px);

// The page shrunk to exactly width_px x height_px (each brought into 1 up to
// the page's own size), every lit pixel kept as ScalePageToFit keeps it.
IndexedImage ScalePageDown(const Surface& page, int width_px, int height_px);

// The page enlarged by a whole factor (1 and up; less counts as 1, more than
// kMaxPageFactor as that): each page pixel becomes a factor x factor block,
// so the enlarged chart stays as crisp as the page.
IndexedImage ScalePageUp(const Surface& page, int factor);
inline constexpr int kMaxPageFactor = 8;

// A sixel image of the image in the 16-colour palette, pixel for pixel; its
// raster attributes state the image's size. Empty if libsixel fails.
std::string EncodeSixel(const IndexedImage& image);

// A 4-bit palette PNG of the image, or of the page (empty if libpng fails).
std::string EncodePng(const IndexedImage& image);
std::string EncodePng(const Surface& page);

// Kitty graphics escape sequences (the PNG in base64 chunks) that place the
// image from the cursor: at its own pixel size with cols or rows 0 or less,
// else stretched over cols x rows cells. The terminal is asked not to answer
// and not to move the cursor.
std::string EncodeKitty(const IndexedImage& image, int cols, int rows);

// The page drawn in Unicode cells over cols x rows cells: braille dots in the
// colour the framebuffer has there, and the page's texts as real letters at
// the cells where they stand. Includes cursor positioning and colour
// sequences; ends with the colours reset. A cell is taken as twice as high as
// wide, so the chart keeps its shape and stands at the top-left; cells it
// leaves free are black blanks. At most kMaxCellsPerSide cells per side.
std::string RenderCells(const Surface& page, int cols, int rows);
inline constexpr int kMaxCellsPerSide = 1000;

}  // namespace vlnoskop
