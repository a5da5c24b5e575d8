// Turning a finished graphics page into bytes for a terminal: sixel, kitty
// graphics, or Unicode cells for terminals without pixel graphics. Pure
// functions: the terminal console decides which one to use and writes the
// bytes with the cursor at the top-left cell.
#pragma once

#include <string>

#include "image/page_image.h"
#include "platform/surface.h"

namespace vlnoskop {

enum class GraphicsMode { kSixel, kKitty, kCells };

// The page at the largest size that fits width_px x height_px with its 4:3
// aspect kept, never enlarged (a size of 0 or less means "unknown": the page
// keeps its own size). Shrinking keeps every lit pixel, as the page itself
// keeps what was drawn last on top: each image pixel takes, of the lit
// colours of the page pixels it covers, the one drawn last on the page (a
// date label over the axis, a curve over a tick mark), and is black only
// where they all are. No rows or columns are dropped, so a line stays
// unbroken and a letter keeps each of its strokes.
IndexedImage ScalePageToFit(const Surface& page, int width_px, int height_px);

// The page shrunk to exactly width_px x height_px (each brought into 1 up to
// the page's own size), every lit pixel kept as ScalePageToFit keeps it.
IndexedImage ScalePageDown(const Surface& page, int width_px, int height_px);

// A sixel image of the image in the 16-colour palette, pixel for pixel; its
// raster attributes state the image's size. Empty if libsixel fails.
std::string EncodeSixel(const IndexedImage& image);

// Kitty graphics escape sequences (the PNG in base64 chunks) that place the
// image from the cursor: at its own pixel size with cols or rows 0 or less,
// else stretched over cols x rows cells. The terminal is asked not to answer
// and not to move the cursor.
std::string EncodeKitty(const IndexedImage& image, int cols, int rows);

// The same image only sent to the terminal and kept there under image_id,
// not shown; KittyPlacement then shows it from the cursor, in one short
// sequence. Apart, the long transfer may go while the cursor is anywhere:
// the terminal places an image where the cursor is when its last chunk
// comes, and tmux moves its terminal's cursor after each chunk it passes.
std::string EncodeKittyTransmit(const IndexedImage& image, int image_id);
std::string KittyPlacement(int image_id);

// The page drawn in Unicode cells over cols x rows cells: braille dots in the
// colour the framebuffer has there, and the page's texts as real letters at
// the cells where they stand. Includes cursor positioning and colour
// sequences; ends with the colours reset. A cell is taken as twice as high as
// wide, so the chart keeps its shape; it stands in the middle of the area,
// and cells it leaves free are black blanks. No pixel of a text becomes a
// dot: each text is its letters alone. At most kMaxCellsPerSide cells per
// side.
std::string RenderCells(const Surface& page, int cols, int rows);
inline constexpr int kMaxCellsPerSide = 1000;

}  // namespace vlnoskop
