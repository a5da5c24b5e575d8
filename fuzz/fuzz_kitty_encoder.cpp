// The kitty encoder, fed pages drawn from the input and windows of any size.
// Its output is a row of graphics commands, each ESC _ G control ; payload
// ESC \ with at most 4096 base64 characters, the first one transmitting and
// placing, the last one with m=0; the payload is the PNG of the image, which
// decodes (libpng) to the image's size and pixels.
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "terminal/pixel_page.h"

namespace {

// Run on every byte of the payload: kept out of the coverage
// instrumentation, which is for the program's own code.
__attribute__((no_sanitize("coverage"))) std::string DecodeBase64(const std::string& in) {
  std::string out;
  int bits = 0, value = 0;
  for (std::size_t i = 0; i < in.size(); ++i) {
    const char c = in[i];
    int d;
    if (c >= 'A' && c <= 'Z') {
      d = c - 'A';
    } else if (c >= 'a' && c <= 'z') {
      d = c - 'a' + 26;
    } else if (c >= '0' && c <= '9') {
      d = c - '0' + 52;
    } else if (c == '+') {
      d = 62;
    } else if (c == '/') {
      d = 63;
    } else if (c == '=' && i + 2 >= in.size()) {
      break;  // padding, only at the end
    } else {
      std::abort();
    }
    value = ((value << 6) | d) & 0xFFFFFF;
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((value >> bits) & 0xFF);
    }
  }
  return out;
}

struct PngSource {
  const std::string* bytes;
  std::size_t at;
};

void ReadPng(png_structp png, png_bytep out, png_size_t n) {
  auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
  if (src->at + n > src->bytes->size()) png_error(png, "short");
  std::copy_n(src->bytes->data() + src->at, n, out);
  src->at += n;
}

// The PNG's indices, one per pixel; false if libpng cannot read it.
bool DecodePng(const std::string& bytes, int* w, int* h, std::vector<std::uint8_t>* indices) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  PngSource src{&bytes, 0};
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, &src, ReadPng);
  png_read_info(png, info);
  *w = static_cast<int>(png_get_image_width(png, info));
  *h = static_cast<int>(png_get_image_height(png, info));
  if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE) png_error(png, "not a palette");
  png_set_packing(png);
  png_read_update_info(png, info);
  indices->assign(static_cast<std::size_t>(*w) * *h, 0);
  for (int y = 0; y < *h; ++y) {
    png_read_row(png, indices->data() + static_cast<std::size_t>(y) * *w, nullptr);
  }
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vlnoskop::fuzz::Input in(data, size);
  const vlnoskop::WindowSize window = vlnoskop::fuzz::WindowFrom(in);
  const int max_factor = vlnoskop::fuzz::MaxFactorFrom(in);
  const int cols = static_cast<int>(in.Byte()) - 16;  // a stretch, none, or nonsense
  const int rows = static_cast<int>(in.Byte()) - 16;
  const vlnoskop::Surface& page = vlnoskop::fuzz::DrawPageFrom(in);

  const vlnoskop::IndexedImage image =
      vlnoskop::PageImage(page, vlnoskop::PlacePage(window, max_factor));
  const std::string kitty = vlnoskop::EncodeKitty(image, cols, rows);
  if (kitty.empty()) std::abort();

  std::string payload;
  std::size_t at = 0;
  bool last_seen = false;
  for (int i = 0; at < kitty.size(); ++i) {
    if (last_seen || kitty.compare(at, 3, "\x1b_G") != 0) std::abort();
    const std::size_t semicolon = kitty.find(';', at);
    const std::size_t end = kitty.find("\x1b\\", at);
    if (semicolon == std::string::npos || end == std::string::npos || semicolon > end) std::abort();
    const std::string control = kitty.substr(at + 3, semicolon - at - 3);
    const std::string chunk = kitty.substr(semicolon + 1, end - semicolon - 1);
    if (chunk.size() > 4096) std::abort();
    if (i == 0 && control.rfind("f=100,a=T,q=2,C=1,", 0) != 0) std::abort();
    const bool stretched = control.find(",c=") != std::string::npos;
    if (i == 0 && stretched != (cols > 0 && rows > 0)) std::abort();
    last_seen = control.size() >= 3 && control.compare(control.size() - 3, 3, "m=0") == 0;
    payload += chunk;
    at = end + 2;
  }
  if (!last_seen) std::abort();
  int w = 0, h = 0;
  std::vector<std::uint8_t> indices;
  if (!DecodePng(DecodeBase64(payload), &w, &h, &indices)) std::abort();
  if (w != image.width || h != image.height || indices != image.pixels) std::abort();
  return 0;
}
