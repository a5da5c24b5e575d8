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

void CheckDecodesTo(const std::string& sixel, const IndexedImage& image) {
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
  if (SIXEL_FAILED(status) || dw != image.width || dh != image.height) std::abort();
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    const int p = pixels[i];  // the image's rows come first, in its width
    if (p >= ncolors) std::abort();
    // Colours are written in percent: each channel within 3 of the palette's.
    const vlnoskop::Rgb want = vlnoskop::kVgaPalette[image.pixels[i]];
    if (std::abs(palette[p * 3] - want.r) > 3 || std::abs(palette[p * 3 + 1] - want.g) > 3 ||
        std::abs(palette[p * 3 + 2] - want.b) > 3) {
      std::abort();
    }
  }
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
  const vlnoskop::Surface page = vlnoskop::fuzz::DrawPageFrom(in);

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
