// Helpers of the chart tests: a reference chart, PNG decoding, fixture files.
#pragma once

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "chart/chart.h"
#include "platform/surface.h"

namespace vlnoskop::chart_test {

// The reference chart: 33 days from 5 March 2026, 12345 days after the birth.
inline ChartDays FifthOfMarchChart() {
  ChartDays days;
  days.chart_start_offset = 12345;
  days.scan_start_date = CalendarDate{5, 3, 2026};
  days.scan_start_offset = 12345;
  return days;
}

inline Surface DrawPage(const ChartDays& days) {
  Surface page;
  DrawChartPage(page, days);
  return page;
}

inline std::filesystem::path ChartDataDir() {
  return std::filesystem::path(VLNOSKOP_TEST_DATA) / "chart";
}

// Set VLNOSKOP_UPDATE_GOLDEN=1 to rewrite the fixtures from the current code.
inline bool UpdatingFixtures() {
  const char* v = std::getenv("VLNOSKOP_UPDATE_GOLDEN");
  return v != nullptr && *v != '\0' && std::string(v) != "0";
}

inline void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Where a test puts the actual output that differs from its fixture: the
// test's working directory (the build's test folder under ctest).
inline std::filesystem::path ActualOutputPath(const std::string& name) {
  return std::filesystem::absolute(std::filesystem::current_path() / name);
}

struct DecodedPng {
  bool ok = false;
  int width = 0;
  int height = 0;
  int bit_depth = 0;
  int colour_type = 0;
  std::vector<Rgb> palette;
  std::vector<std::uint8_t> indices;  // one byte per pixel
};

namespace detail {
struct PngSource {
  const std::string* bytes;
  std::size_t at;
};
inline void ReadPngBytes(png_structp png, png_bytep out, png_size_t n) {
  auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
  if (src->at + n > src->bytes->size()) png_error(png, "read past the end");
  std::copy_n(src->bytes->data() + src->at, n, reinterpret_cast<char*>(out));
  src->at += n;
}
// Keeps no object with a destructor alive across libpng's longjmp.
inline bool DecodeInto(const std::string& bytes, DecodedPng* d, PngSource* src) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    return false;
  }
  src->bytes = &bytes;
  src->at = 0;
  png_set_read_fn(png, src, ReadPngBytes);
  png_read_info(png, info);
  d->width = static_cast<int>(png_get_image_width(png, info));
  d->height = static_cast<int>(png_get_image_height(png, info));
  d->bit_depth = png_get_bit_depth(png, info);
  d->colour_type = png_get_color_type(png, info);
  if (d->colour_type != PNG_COLOR_TYPE_PALETTE || d->width <= 0 || d->height <= 0 ||
      d->width > 4096 || d->height > 4096) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_colorp plte = nullptr;
  int n = 0;
  png_get_PLTE(png, info, &plte, &n);
  d->palette.resize(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    d->palette[i] = Rgb{plte[i].red, plte[i].green, plte[i].blue};
  }
  png_set_packing(png);  // one index per byte
  png_read_update_info(png, info);
  d->indices.resize(static_cast<std::size_t>(d->width) * d->height);
  for (int y = 0; y < d->height; ++y) {
    png_read_row(png, d->indices.data() + static_cast<std::size_t>(y) * d->width, nullptr);
  }
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}
}  // namespace detail

// Decodes a palette PNG into its palette and one index per pixel.
inline DecodedPng DecodePalettePng(const std::string& bytes) {
  DecodedPng d;
  detail::PngSource src{};
  d.ok = detail::DecodeInto(bytes, &d, &src);
  return d;
}

// "x,y: expected e, got a" for the first few differing pixels.
inline std::string DescribePixelDiff(const std::vector<std::uint8_t>& expected,
                                     const std::vector<std::uint8_t>& actual, int width) {
  std::ostringstream out;
  int shown = 0;
  std::size_t differing = 0;
  for (std::size_t i = 0; i < std::min(expected.size(), actual.size()); ++i) {
    if (expected[i] == actual[i]) continue;
    ++differing;
    if (shown++ < 8) {
      out << " (" << i % width << "," << i / width << "): expected " << int{expected[i]} << ", got "
          << int{actual[i]} << ";";
    }
  }
  return std::to_string(differing) + " pixels differ:" + out.str();
}

}  // namespace vlnoskop::chart_test
