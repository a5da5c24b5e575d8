// Turning a finished graphics page into bytes for a terminal: sixel, kitty
// graphics, or Unicode cells for terminals without pixel graphics. Pure
// functions: the terminal console decides which one to use and writes the
// bytes with the cursor at the top-left cell.
#pragma once

#include <string>

#include "platform/surface.h"

namespace vlnoskop {

enum class GraphicsMode { kSixel, kKitty, kCells };

// A sixel image of the page scaled to fit width_px x height_px (keeping the
// aspect ratio); when it shrinks, a lit pixel survives (no thin line vanishes).
std::string EncodeSixel(const Surface& page, int width_px, int height_px);

// The page as a 4-bit palette PNG.
std::string EncodePng(const Surface& page);

// Kitty graphics escape sequences (the PNG in base64 chunks) that place the
// image over cols x rows cells from the cursor.
std::string EncodeKitty(const Surface& page, int cols, int rows);

// The page drawn in Unicode cells over cols x rows cells: braille dots in the
// colour the framebuffer has there, and the page's texts as real letters at
// the cells where they stand. Includes cursor positioning and colour
// sequences; ends with the colours reset.
std::string RenderCells(const Surface& page, int cols, int rows);

}  // namespace vlnoskop
