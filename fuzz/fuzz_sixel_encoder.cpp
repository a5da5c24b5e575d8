// The sixel encoder, fed pages drawn from the input, windows of any size in
// cells and pixels and any limit of the terminal's. The placement keeps the
// image on the window above its last row and within the limit; the sixel
// decodes back (libsixel's own decoder) to exactly the image it was made
// from, at the size its raster attributes state; wrapped for tmux, it
// unwraps to the same bytes.
#include <sixel.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz_input.h"
#include "terminal/pixel_page.h"

namespace {

using vlnoskop::IndexedImage;

// The checks run on every pixel: they are kept out of the coverage
// instrumentation (which would trace each comparison of each pixel, the
// program's own code being what the fuzzer learns from).
__attribute__((no_sanitize("coverage"))) void CheckDecodesTo(const std::string& sixel,
                                                             const IndexedImage& image) {
  // The raster attributes: "Pan;Pad;Ph;Pv right after the q.
  const std::size_t q = sixel.find('q');
  int pan = 0, pad = 0, w = 0, h = 0;
  if (q == std::string::npos ||
      std::sscanf(sixel.c_str() + q + 1, "\"%d;%d;%d;%d", &pan, &pad, &w, &h) != 4 ||
      w != image.width || h != image.height) {
    std::abort();
  }
  // libsixel's decoder makes an image of less than one band (6 rows) a band
  // taller, with the rows it adds in no colour of the palette; the program
  // never shows an image that small (PixelPageBytes).
  if (image.height < vlnoskop::kSmallestImageHeight) return;
  sixel_allocator_t* allocator = nullptr;
  if (SIXEL_FAILED(sixel_allocator_new(&allocator, nullptr, nullptr, nullptr, nullptr))) return;
  std::string copy = sixel;
  unsigned char* pixels = nullptr;
  unsigned char* palette = nullptr;
  int dw = 0, dh = 0, ncolors = 0;
  const SIXELSTATUS status =
      sixel_decode_raw(reinterpret_cast<unsigned char*>(copy.data()), static_cast<int>(copy.size()),
                       &pixels, &dw, &dh, &palette, &ncolors, allocator);
  if (SIXEL_FAILED(status) || dw != image.width || dh != image.height || ncolors < 0 ||
      ncolors > 256) {
    std::abort();
  }
  // Which decoded colour may stand for which of the 16: colours are written
  // in percent, so each channel within 3 of the palette's.
  bool matches[256][16] = {};
  for (int p = 0; p < ncolors; ++p) {
    for (int c = 0; c < 16; ++c) {
      const vlnoskop::Rgb want = vlnoskop::kVgaPalette[c];
      matches[p][c] = std::abs(palette[p * 3] - want.r) <= 3 &&
                      std::abs(palette[p * 3 + 1] - want.g) <= 3 &&
                      std::abs(palette[p * 3 + 2] - want.b) <= 3;
    }
  }
  // The image's rows come first, in its width; an index past the palette
  // matches nothing.
  bool all_match = true;
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    const std::uint8_t c = image.pixels[i];
    all_match &= c < 16 && matches[pixels[i]][c & 15];
  }
  if (!all_match) std::abort();
  sixel_allocator_free(allocator, pixels);
  sixel_allocator_free(allocator, palette);
  sixel_allocator_unref(allocator);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vlnoskop::fuzz::Input in(data, size);
  const vlnoskop::WindowSize window = vlnoskop::fuzz::WindowFrom(in);
  const int max_factor = vlnoskop::fuzz::MaxFactorFrom(in);
  // The largest image the terminal takes, as it might answer (0: unknown).
  vlnoskop::ImageLimit limit;
  limit.width_px = in.Word() % 4096;
  limit.height_px = in.Word() % 4096;
  const vlnoskop::Surface& page = vlnoskop::fuzz::DrawPageFrom(in);

  const vlnoskop::PagePlacement p = vlnoskop::PlacePage(window, max_factor, limit);
  if (p.factor < 1 || p.factor > max_factor || p.width_px < 1 || p.height_px < 1) std::abort();
  if ((limit.width_px > 0 && p.width_px > limit.width_px) ||
      (limit.height_px > 0 && p.height_px > limit.height_px)) {
    std::abort();
  }
  if (p.col < 0 || p.row < 0 || p.col + p.cols > std::max(window.cols, 1) ||
      p.row + p.rows > std::max(window.rows - 1, 1)) {
    std::abort();
  }
  const IndexedImage image = vlnoskop::PageImage(page, p);
  if (image.width != p.width_px || image.height != p.height_px) std::abort();
  const std::string sixel = vlnoskop::EncodeSixel(image);
  if (sixel.empty()) std::abort();
  CheckDecodesTo(sixel, image);

  // Through tmux: one passthrough that carries exactly the same sixel.
  const std::string wrapped = vlnoskop::TmuxPassthroughEach(sixel);
  if (wrapped.empty() !=
      (vlnoskop::TmuxPassthrough(sixel).size() > vlnoskop::kTmuxPassthroughLimit)) {
    std::abort();
  }
  if (!wrapped.empty() && wrapped != vlnoskop::TmuxPassthrough(sixel)) std::abort();
  return 0;
}
