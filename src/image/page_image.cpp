/*
 * Repeats palette indices to enlarge a page and packs an image into a PNG held in memory. An image
 * passes the size check first; only then are its rows read, two pixels to a byte, and handed to
 * libpng, whose output a callback appends to the result string. The page overload goes through the
 * scaler at factor 1 and then takes the same path.
 */
#include "image/page_image.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>

namespace vlnoskop {

namespace {

constexpr int kPageW = Surface::kWidth;
constexpr int kPageH = Surface::kHeight;

void AppendPng(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))
      ->append(reinterpret_cast<const char*>(data), length);
}

// The bytes are already in the string, so there is nothing to flush. A null flush function would
// make libpng use its default, which takes the io pointer for a FILE*.
void FlushPng(png_structp) {}

// libpng reports errors by longjmp; this routine keeps no object with a
// destructor alive across it, so the jump skips nothing.
bool WritePng(const IndexedImage& image, std::string* out, std::uint8_t* row_buffer) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // A libpng error in any call below comes back here with a nonzero value. Bytes appended so far
  // stay in out, and the caller has to drop them.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, out, AppendPng, FlushPng);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
               static_cast<png_uint_32>(image.height), 4, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[16];
  for (int i = 0; i < 16; ++i) {
    palette[i].red = kVgaPalette[i].r;
    palette[i].green = kVgaPalette[i].g;
    palette[i].blue = kVgaPalette[i].b;
  }
  png_set_PLTE(png, info, palette, 16);
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y) {
    const std::uint8_t* src = image.pixels.data() + static_cast<std::size_t>(y) * image.width;
    for (int x = 0; x < image.width; x += 2) {
      // The left pixel goes in the high four bits, as PNG orders them: 0x0A and 0x03 give 0xA3.
      // With an odd width the last low half is 0.
      const std::uint8_t right = x + 1 < image.width ? (src[x + 1] & 0x0F) : 0;
      row_buffer[x / 2] = static_cast<std::uint8_t>((src[x] << 4) | right);
    }
    png_write_row(png, row_buffer);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool IsWellFormed(const IndexedImage& image) {
  // The cast comes before the product, so it is computed in std::size_t and not in int.
  return image.width > 0 && image.height > 0 &&
         image.pixels.size() == static_cast<std::size_t>(image.width) * image.height;
}

IndexedImage ScalePageUp(const Surface& page, int factor) {
  factor = std::clamp(factor, 1, kMaxPageFactor);
  IndexedImage image;
  image.width = kPageW * factor;
  image.height = kPageH * factor;
  image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
  const auto& pixels = page.Pixels();
  for (int y = 0; y < kPageH; ++y) {
    const std::uint8_t* src = pixels.data() + static_cast<std::size_t>(y) * kPageW;
    // Page row y starts at image row y * factor: with factor 3, row 2 fills image rows 6 to 8. The
    // first of them is built pixel by pixel, then copied below itself factor - 1 times.
    std::uint8_t* first = image.pixels.data() + static_cast<std::size_t>(y) * factor * image.width;
    for (int x = 0; x < kPageW; ++x) std::fill_n(first + x * factor, factor, src[x]);
    for (int k = 1; k < factor; ++k) std::copy_n(first, image.width, first + k * image.width);
  }
  return image;
}

std::string EncodePng(const IndexedImage& image) {
  if (!IsWellFormed(image)) return {};
  std::string out;
  // Rounded up for an odd width: 5 pixels need 3 bytes.
  std::vector<std::uint8_t> row_buffer(static_cast<std::size_t>(image.width + 1) / 2);
  if (!WritePng(image, &out, row_buffer.data())) return {};
  return out;
}

std::string EncodePng(const Surface& page) {
  return EncodePng(ScalePageUp(page, 1));
}

}  // namespace vlnoskop
