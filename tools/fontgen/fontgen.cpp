// Build-time generator of the graphics surface's two fonts as C++ tables, so
// that the program reads no font file at run time.
//
//   fontgen bitmap  <font.psf[.gz]> <out.cpp>   the 8 x 8 font, by Kamenický byte
//   fontgen stroked <font.jhf>      <out.cpp>   the stroked font, ASCII 32..127
//   fontgen stroked-missing         <out.cpp>   an empty stroked font
//   fontgen text16  <font.psf[.gz]> [<more.psf[.gz]>] <out.cpp>
//                                      the web page's 8 x 16 text font (the
//                                      second font for what the first lacks)
//   fontgen icon    <font.psf[.gz]> <size> <out.png>
//                                      the program's icon, size x size pixels
//   fontgen icon-svg <font.psf[.gz]> <size> <out.svg>
//                                      the same icon, scalable
//
// The bitmap font comes from a PSF1 console font with a Unicode table: each
// Kamenický byte takes the glyph of its Unicode character (control bytes the
// PC's glyphs for them). The stroked font comes from a Hershey font in the
// .jhf text format, whose glyphs follow one another in ASCII order from the
// blank on.
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/kamenicky.h"

namespace {

using vlnoskop::KamDisplayGlyph;
using vlnoskop::KamToUnicode;

// Reads a whole file, gzip-compressed or not (zlib passes plain files through).
bool ReadMaybeGzipped(const std::string& path, std::vector<std::uint8_t>& out) {
  gzFile f = gzopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  std::uint8_t buf[8192];
  for (;;) {
    const int n = gzread(f, buf, sizeof buf);
    if (n < 0) {
      gzclose(f);
      return false;
    }
    if (n == 0) break;
    out.insert(out.end(), buf, buf + n);
  }
  gzclose(f);
  return true;
}

bool WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out.flush());
}

std::string Hex2(unsigned v) {
  char b[8];
  std::snprintf(b, sizeof b, "0x%02X", v & 0xFFu);
  return b;
}

int Fail(const std::string& what) {
  std::cerr << "fontgen: " << what << "\n";
  return 1;
}

// ---- PSF1 bitmap font -------------------------------------------------------

constexpr std::uint8_t kPsf1Magic0 = 0x36;
constexpr std::uint8_t kPsf1Magic1 = 0x04;
constexpr std::uint8_t kPsf1Mode512 = 0x01;
constexpr std::uint8_t kPsf1ModeHasTab = 0x02;
constexpr std::uint16_t kPsf1Separator = 0xFFFF;
constexpr std::uint16_t kPsf1StartSeq = 0xFFFE;

// Glyphs of our own, drawn in the font's style, for letters whose glyph in
// the console font does not read as the letter at the chart's size: its Ý
// is a Y squeezed under the accent, whose arms close round the accent into
// a ring on a cross (a female sign), and its Á an A whose pointed top merges
// with an accent leaning off to the left. Ours keep the font's two-pixel
// strokes and the acute it puts on É (two rows, rising to the right), with
// the letter in the five rows below: a Y whose arms open out to the cell's
// edges (so that they cannot close round the accent) and stand on a stem
// without a foot bar, an A with a round top under the accent. Its Í is the
// font's I squeezed into those five rows: as high as the small í beside it,
// and its top bar merges with the accent, so that it reads as a small letter
// (the Czech legend's "INTELEKTUÁLNÍ" ended in an í). Ours is the font's I
// with its top bar one row lower, six of a capital's seven rows high, and
// the acute in the one row left above it: two pixels rising to the right
// from the bar's end.
// The console font also lacks three signs of the code page, which the
// screen would otherwise show as the replacement glyph: infinity (0xEC),
// intersection (0xEF) and identical-to (0xF0). Ours take the shapes the
// 8 x 16 font of the same family gives them, in the 8 x 8 cell: the two
// loops of infinity with the two-pixel sides of the font's "o", the arch
// of intersection as high as a capital, and three bars a row apart.
// Drawn by hand for this program (see NOTICE).
struct OwnGlyph {
  char32_t character;
  std::uint8_t rows[8];
};
constexpr OwnGlyph kOwnGlyphs[] = {
    {U'\u00C1',  // Á
     {0b00001100, 0b00011000, 0b01111100, 0b11000110, 0b11111110, 0b11000110, 0b11000110,
      0b00000000}},
    {U'\u00CD',  // Í
     {0b00000110, 0b00111100, 0b00011000, 0b00011000, 0b00011000, 0b00011000, 0b00111100,
      0b00000000}},
    {U'\u00DD',  // Ý
     {0b00001100, 0b00011000, 0b11000011, 0b01100110, 0b00111100, 0b00011000, 0b00011000,
      0b00000000}},
    {U'\u221E',  // infinity
     {0b00000000, 0b00000000, 0b01110110, 0b11011011, 0b11011011, 0b01101110, 0b00000000,
      0b00000000}},
    {U'\u2229',  // intersection
     {0b00000000, 0b01111100, 0b11000110, 0b11000110, 0b11000110, 0b11000110, 0b11000110,
      0b00000000}},
    {U'\u2261',  // identical to
     {0b00000000, 0b11111110, 0b00000000, 0b11111110, 0b00000000, 0b11111110, 0b00000000,
      0b00000000}},
};

const OwnGlyph* OwnGlyphFor(char32_t cp) {
  for (const OwnGlyph& g : kOwnGlyphs) {
    if (g.character == cp) return &g;
  }
  return nullptr;
}

// The Unicode character a Kamenický byte stands for on the PC screen.
char32_t ScreenCharacter(std::uint8_t byte) {
  if (byte < 0x20 || byte == 0x7F) return KamDisplayGlyph(byte);
  return KamToUnicode(byte);
}

// The glyphs of a PSF1 font of the given height by Unicode character (the
// first glyph listed for a character wins; sequences are skipped).
bool ReadPsf1ByUnicode(const std::string& in_path, std::size_t want_height,
                       std::vector<std::uint8_t>& psf, std::map<char32_t, std::size_t>& glyph_of,
                       std::string& error) {
  if (!ReadMaybeGzipped(in_path, psf)) {
    error = "cannot read " + in_path;
    return false;
  }
  if (psf.size() < 4 || psf[0] != kPsf1Magic0 || psf[1] != kPsf1Magic1) {
    error = in_path + " is not a PSF1 font";
    return false;
  }
  const std::uint8_t mode = psf[2];
  if (psf[3] != want_height) {
    error = in_path + " is not " + std::to_string(want_height) + " pixels high";
    return false;
  }
  if ((mode & kPsf1ModeHasTab) == 0) {
    error = in_path + " has no Unicode table";
    return false;
  }
  const std::size_t glyph_count = (mode & kPsf1Mode512) ? 512 : 256;
  std::size_t at = 4 + glyph_count * want_height;
  if (psf.size() < at) {
    error = in_path + " is truncated";
    return false;
  }
  // Unicode table: per glyph, 16-bit little-endian characters up to the
  // separator; sequences after the start marker are combinations, not
  // single characters, and are skipped.
  for (std::size_t g = 0; g < glyph_count; ++g) {
    bool in_sequence = false;
    for (;;) {
      if (at + 2 > psf.size()) {
        error = in_path + ": Unicode table is truncated";
        return false;
      }
      const std::uint16_t u = static_cast<std::uint16_t>(psf[at] | (psf[at + 1] << 8));
      at += 2;
      if (u == kPsf1Separator) break;
      if (u == kPsf1StartSeq) {
        in_sequence = true;
        continue;
      }
      if (!in_sequence) glyph_of.emplace(u, g);
    }
  }
  return true;
}

int GenerateBitmap(const std::string& in_path, const std::string& out_path) {
  constexpr std::size_t kHeight = 8;
  std::vector<std::uint8_t> psf;
  std::map<char32_t, std::size_t> glyph_of;
  std::string error;
  if (!ReadPsf1ByUnicode(in_path, kHeight, psf, glyph_of, error)) return Fail(error);

  std::ostringstream out;
  out << "// Generated by tools/fontgen from " << in_path << "; do not edit.\n"
      << "#include \"platform/font_bitmap.h\"\n\nnamespace vlnoskop {\n\n"
      << "const std::uint8_t kBitmapFont8x8[256][8] = {\n";
  std::string missing;  // bytes drawn with the replacement glyph
  for (int b = 0; b < 256; ++b) {
    const char32_t cp = ScreenCharacter(static_cast<std::uint8_t>(b));
    if (const OwnGlyph* own = OwnGlyphFor(cp)) {
      out << "    {";
      for (std::size_t r = 0; r < 8; ++r) out << (r ? ", " : "") << Hex2(own->rows[r]);
      out << "},  // " << Hex2(b) << ", our own glyph\n";
      continue;
    }
    auto it = glyph_of.find(cp);
    if (it == glyph_of.end()) {
      // The same arrowheads under the names Unicode also gives them.
      if (cp == U'\u25BA') it = glyph_of.find(U'\u25B6');
      if (cp == U'\u25C4') it = glyph_of.find(U'\u25C0');
    }
    if (it == glyph_of.end()) {
      // Not in the font: the replacement glyph, or the blank.
      if (b != 0) missing += " " + Hex2(b);
      it = glyph_of.find(b == 0 ? U' ' : U'\uFFFD');
      if (it == glyph_of.end()) it = glyph_of.find(U'?');
    }
    out << "    {";
    for (std::size_t r = 0; r < 8; ++r) {
      const std::uint8_t row = it == glyph_of.end() ? 0 : psf[4 + it->second * kHeight + r];
      out << (r ? ", " : "") << Hex2(row);
    }
    out << "},  // " << Hex2(b) << "\n";
  }
  out << "};\n\n}  // namespace vlnoskop\n";
  if (!missing.empty()) {
    std::cerr << "fontgen: the font has no glyph for the bytes" << missing
              << "; they show its replacement glyph\n";
  }
  if (!WriteFile(out_path, out.str())) return Fail("cannot write " + out_path);
  return 0;
}

// ---- PSF1 8 x 16 text font --------------------------------------------------

// The web page's text screen font: 8 x 16 glyphs by Kamenický byte, the
// control bytes as the PC's glyphs, NUL as the blank, exactly as the VGA
// text mode shows them. A character the font lacks (its Latin set has no
// card suits, faces or half blocks) is taken from the second font, when
// one is given: a font of the same VGA family, so that the screen keeps
// one drawing.
int GenerateText16(const std::string& in_path, const std::string& more_path,
                   const std::string& out_path) {
  constexpr std::size_t kHeight = 16;
  struct Source {
    std::vector<std::uint8_t> psf;
    std::map<char32_t, std::size_t> glyph_of;
  };
  std::vector<Source> sources(more_path.empty() ? 1 : 2);
  std::string error;
  if (!ReadPsf1ByUnicode(in_path, kHeight, sources[0].psf, sources[0].glyph_of, error))
    return Fail(error);
  if (!more_path.empty() &&
      !ReadPsf1ByUnicode(more_path, kHeight, sources[1].psf, sources[1].glyph_of, error))
    return Fail(error);
  // The rows of the glyph of cp in the first source that has it.
  const auto find = [&](char32_t cp) -> const std::uint8_t* {
    for (const Source& source : sources) {
      const auto it = source.glyph_of.find(cp);
      if (it != source.glyph_of.end()) return &source.psf[4 + it->second * kHeight];
    }
    return nullptr;
  };

  std::ostringstream out;
  out << "// Generated by tools/fontgen from " << in_path
      << (more_path.empty() ? "" : " and " + more_path) << "; do not edit.\n"
      << "#include \"web/text_font.h\"\n\nnamespace vlnoskop {\n\n"
      << "const std::uint8_t kTextFont8x16[256][16] = {\n";
  std::string missing;
  for (int b = 0; b < 256; ++b) {
    const char32_t cp = b == 0 ? U' ' : ScreenCharacter(static_cast<std::uint8_t>(b));
    const std::uint8_t* rows = find(cp);
    if (rows == nullptr && cp == U'\u25BA') rows = find(U'\u25B6');
    if (rows == nullptr && cp == U'\u25C4') rows = find(U'\u25C0');
    if (rows == nullptr) {
      missing += " " + Hex2(b);
      rows = find(U'\uFFFD');
      if (rows == nullptr) rows = find(U'?');
    }
    out << "    {";
    for (std::size_t r = 0; r < kHeight; ++r) out << (r ? ", " : "") << Hex2(rows ? rows[r] : 0);
    out << "},  // " << Hex2(b) << "\n";
  }
  out << "};\n\n}  // namespace vlnoskop\n";
  if (!missing.empty()) {
    std::cerr << "fontgen: the 8x16 font has no glyph for the bytes" << missing
              << "; they show its replacement glyph\n";
  }
  if (!WriteFile(out_path, out.str())) return Fail("cannot write " + out_path);
  return 0;
}

// ---- Hershey stroked font ---------------------------------------------------

// One glyph: horizontal bounds and a path of points, a pen-up between strokes.
struct HersheyGlyph {
  int left = 0;
  int right = 0;
  std::vector<std::pair<int, int>> points;  // (kPenUp, kPenUp) lifts the pen
};

constexpr int kPenUp = -128;
constexpr int kFirstChar = 32;
constexpr int kGlyphCount = 96;  // ASCII 32..127

// The .jhf format: per glyph a 5-column number, a 3-column count of
// coordinate pairs (the bounds pair included), then the pairs as characters
// counted from 'R'; " R" lifts the pen. A long glyph may continue on the
// next lines, so the pairs are read by count with line ends skipped.
bool ParseJhf(const std::string& text, std::vector<HersheyGlyph>& glyphs, std::string& error) {
  std::size_t at = 0;
  auto skip_line_ends = [&] {
    while (at < text.size() && (text[at] == '\n' || text[at] == '\r')) ++at;
  };
  int line_glyph = 0;
  for (;;) {
    skip_line_ends();
    if (at >= text.size()) break;
    if (at + 8 > text.size()) {
      error = "truncated header of glyph " + std::to_string(line_glyph);
      return false;
    }
    const std::string count_field = text.substr(at + 5, 3);
    at += 8;
    int count = 0;
    try {
      count = std::stoi(count_field);
    } catch (...) {
      error = "bad vertex count '" + count_field + "' of glyph " + std::to_string(line_glyph);
      return false;
    }
    if (count < 1) {
      error = "glyph " + std::to_string(line_glyph) + " has no bounds";
      return false;
    }
    HersheyGlyph g;
    for (int i = 0; i < count; ++i) {
      char pair[2];
      for (char& c : pair) {
        while (at < text.size() && (text[at] == '\n' || text[at] == '\r')) ++at;
        if (at >= text.size()) {
          error = "glyph " + std::to_string(line_glyph) + " is truncated";
          return false;
        }
        c = text[at++];
      }
      if (i == 0) {
        g.left = pair[0] - 'R';
        g.right = pair[1] - 'R';
      } else if (pair[0] == ' ' && pair[1] == 'R') {
        g.points.emplace_back(kPenUp, kPenUp);
      } else {
        g.points.emplace_back(pair[0] - 'R', pair[1] - 'R');
      }
    }
    glyphs.push_back(std::move(g));
    ++line_glyph;
  }
  return true;
}

void WriteStrokedTables(std::ostringstream& out, const std::vector<HersheyGlyph>& glyphs,
                        bool available) {
  int cap_top = 0;
  int baseline = 0;
  if (available && glyphs.size() > 'H' - kFirstChar) {
    // The capital H spans exactly cap top to baseline.
    const auto& h = glyphs['H' - kFirstChar];
    bool first = true;
    for (const auto& [x, y] : h.points) {
      if (x == kPenUp) continue;
      if (first || y < cap_top) cap_top = y;
      if (first || y > baseline) baseline = y;
      first = false;
    }
  }
  out << "const bool kStrokedFontAvailable = " << (available ? "true" : "false") << ";\n"
      << "const int kStrokedCapTop = " << cap_top << ";\n"
      << "const int kStrokedBaseline = " << baseline << ";\n\n";

  std::vector<std::string> point_lines;
  out << "const StrokedGlyph kStrokedGlyphs[kStrokedGlyphCount] = {\n";
  std::size_t first = 0;
  for (int i = 0; i < kGlyphCount; ++i) {
    if (i < static_cast<int>(glyphs.size())) {
      const auto& g = glyphs[i];
      out << "    {" << g.left << ", " << g.right << ", " << first << ", " << g.points.size()
          << "},\n";
      for (const auto& [x, y] : g.points) {
        point_lines.push_back("{" + std::to_string(x) + ", " + std::to_string(y) + "}");
      }
      first += g.points.size();
    } else {
      out << "    {0, 0, 0, 0},\n";
    }
  }
  out << "};\n\n";
  if (point_lines.empty()) point_lines.push_back("{0, 0}");  // no array of size 0
  out << "const StrokePoint kStrokedPoints[] = {\n";
  for (std::size_t i = 0; i < point_lines.size(); ++i) {
    out << (i % 8 == 0 ? "    " : " ") << point_lines[i] << ",";
    if (i % 8 == 7 || i + 1 == point_lines.size()) out << "\n";
  }
  out << "};\n";
}

int GenerateStroked(const std::string& in_path, const std::string& out_path) {
  std::vector<HersheyGlyph> glyphs;
  bool available = false;
  if (!in_path.empty()) {
    std::vector<std::uint8_t> raw;
    if (!ReadMaybeGzipped(in_path, raw)) return Fail("cannot read " + in_path);
    std::string error;
    if (!ParseJhf(std::string(raw.begin(), raw.end()), glyphs, error)) {
      return Fail(in_path + ": " + error);
    }
    if (glyphs.size() < static_cast<std::size_t>('9' - kFirstChar + 1)) {
      return Fail(in_path + " has too few glyphs for the digits");
    }
    if (glyphs.size() > static_cast<std::size_t>(kGlyphCount)) glyphs.resize(kGlyphCount);
    available = true;
  }
  std::ostringstream out;
  out << "// Generated by tools/fontgen from " << (in_path.empty() ? "no font file" : in_path)
      << "; do not edit.\n"
      << "#include \"platform/font_stroked.h\"\n\nnamespace vlnoskop {\n\n";
  WriteStrokedTables(out, glyphs, available);
  out << "\n}  // namespace vlnoskop\n";
  if (!WriteFile(out_path, out.str())) return Fail("cannot write " + out_path);
  return 0;
}

// ---- the program's icon --------------------------------------------------------

// The VGA colours of the menu: yellow on blue.
constexpr std::uint8_t kIconPalette[2][3] = {{0x00, 0x00, 0xAA}, {0xFF, 0xFF, 0x55}};

// A PNG chunk: length, type, data, and the CRC of type and data.
void AppendChunk(std::string& png, const char* type, const std::string& data) {
  const auto put32 = [&png](std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) png += static_cast<char>((v >> shift) & 0xFF);
  };
  put32(static_cast<std::uint32_t>(data.size()));
  const std::string body = std::string(type, 4) + data;
  png += body;
  put32(static_cast<std::uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

// An 8-bit palette PNG of the indices (one byte a pixel, row after row).
bool EncodeIconPng(int size, const std::vector<std::uint8_t>& pixels, std::string& png) {
  std::string raw;
  for (int y = 0; y < size; ++y) {
    raw += '\0';  // no filter
    raw.append(reinterpret_cast<const char*>(&pixels[std::size_t(y) * size]), std::size_t(size));
  }
  uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(packed_size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packed_size,
                reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()),
                Z_BEST_COMPRESSION) != Z_OK) {
    return false;
  }
  packed.resize(packed_size);
  std::string header;
  for (int shift = 24; shift >= 0; shift -= 8) header += static_cast<char>((size >> shift) & 0xFF);
  header += header;                                  // as high as wide
  header += std::string("\x08\x03\x00\x00\x00", 5);  // 8 bits, palette, no interlace
  std::string palette;
  for (const auto& rgb : kIconPalette) palette.append(reinterpret_cast<const char*>(rgb), 3);
  png = "\x89PNG\r\n\x1a\n";
  AppendChunk(png, "IHDR", header);
  AppendChunk(png, "PLTE", palette);
  AppendChunk(png, "IDAT", packed);
  AppendChunk(png, "IEND", "");
  return true;
}

// The icon: the title's "V" of the menu, large, between two rows of the
// menu's border stars, yellow on blue, each glyph enlarged by a whole
// factor so that its pixels stay square. Six stars a row where they fit
// a cell apart, fewer in a small icon (three at 48 px), so that no star is
// cut by the edge. The pixels, one index of kIconPalette each, row after
// row; empty with the reason in error when the font cannot draw it.
std::vector<std::uint8_t> DrawIcon(const std::string& in_path, int size, std::string& error) {
  constexpr std::size_t kHeight = 16;
  std::vector<std::uint8_t> psf;
  std::map<char32_t, std::size_t> glyph_of;
  if (!ReadPsf1ByUnicode(in_path, kHeight, psf, glyph_of, error)) return {};
  const auto glyph = [&](char32_t cp) -> const std::uint8_t* {
    const auto it = glyph_of.find(cp);
    return it == glyph_of.end() ? nullptr : &psf[4 + it->second * kHeight];
  };
  const std::uint8_t* v = glyph(U'V');
  const std::uint8_t* star = glyph(U'*');
  if (v == nullptr || star == nullptr) {
    error = in_path + " has no V or *";
    return {};
  }

  std::vector<std::uint8_t> pixels(std::size_t(size) * size, 0);
  // The inked part of a glyph: its rows and columns, first to one past last.
  struct Ink {
    int top = 0, bottom = 0, left = 8, right = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
  };
  const auto inked = [](const std::uint8_t* g) {
    Ink ink;
    ink.top = int(kHeight);
    for (int r = 0; r < int(kHeight); ++r) {
      for (int c = 0; c < 8; ++c) {
        if ((g[r] & (0x80 >> c)) == 0) continue;
        ink.top = std::min(ink.top, r);
        ink.bottom = std::max(ink.bottom, r + 1);
        ink.left = std::min(ink.left, c);
        ink.right = std::max(ink.right, c + 1);
      }
    }
    return ink;
  };
  // The glyph's inked part, enlarged, with its top-left corner at (x, y).
  const auto draw = [&](const std::uint8_t* g, int factor, int x, int y) {
    const Ink ink = inked(g);
    for (int r = ink.top; r < ink.bottom; ++r) {
      for (int c = ink.left; c < ink.right; ++c) {
        if ((g[r] & (0x80 >> c)) == 0) continue;
        for (int dy = 0; dy < factor; ++dy) {
          for (int dx = 0; dx < factor; ++dx) {
            const int px = x + (c - ink.left) * factor + dx, py = y + (r - ink.top) * factor + dy;
            if (px >= 0 && px < size && py >= 0 && py < size)
              pixels[std::size_t(py) * size + px] = 1;
          }
        }
      }
    }
  };
  const Ink star_ink = inked(star), v_ink = inked(v);
  if (star_ink.Height() <= 0 || v_ink.Height() <= 0) {
    error = in_path + ": V or * is blank";
    return {};
  }
  // The stars a cell apart, as on the border of the menu.
  const int star_factor = std::max(1, size / 96);
  const int cell = 16 * star_factor;
  const int star_w = star_ink.Width() * star_factor;
  const int star_h = star_ink.Height() * star_factor;
  const int margin = size / 12;
  const int stars = std::clamp((size - star_w) / cell + 1, 1, 6);
  const int row_width = (stars - 1) * cell + star_w;
  for (int i = 0; i < stars; ++i) {
    const int x = (size - row_width) / 2 + i * cell;
    draw(star, star_factor, x, margin);
    draw(star, star_factor, x, size - margin - star_h);
  }
  // The "V" fills what the stars leave, centred.
  const int room = size - 2 * (margin + star_h) - 2 * margin;
  const int v_factor = std::max(1, room / v_ink.Height());
  draw(v, v_factor, (size - v_ink.Width() * v_factor) / 2, (size - v_ink.Height() * v_factor) / 2);
  return pixels;
}

int ParseIconSize(const std::string& size_text) {
  const int size = std::atoi(size_text.c_str());
  return size < 32 || size > 4096 ? 0 : size;
}

int GenerateIcon(const std::string& in_path, const std::string& size_text,
                 const std::string& out_path) {
  const int size = ParseIconSize(size_text);
  if (size == 0) return Fail("icon size " + size_text + " is not 32 to 4096");
  std::string error;
  const std::vector<std::uint8_t> pixels = DrawIcon(in_path, size, error);
  if (pixels.empty()) return Fail(error);
  std::string png;
  if (!EncodeIconPng(size, pixels, png)) return Fail("cannot compress the icon");
  if (!WriteFile(out_path, png)) return Fail("cannot write " + out_path);
  return 0;
}

// The same icon as a scalable picture: the pixels of the size x size icon as
// squares (each row's runs of yellow as one rectangle) on the blue square,
// drawn with crisp edges so that it stays pixel art at every scale.
int GenerateIconSvg(const std::string& in_path, const std::string& size_text,
                    const std::string& out_path) {
  const int size = ParseIconSize(size_text);
  if (size == 0) return Fail("icon size " + size_text + " is not 32 to 4096");
  std::string error;
  const std::vector<std::uint8_t> pixels = DrawIcon(in_path, size, error);
  if (pixels.empty()) return Fail(error);
  const auto colour = [](const std::uint8_t* rgb) {
    char b[8];
    std::snprintf(b, sizeof b, "#%02x%02x%02x", rgb[0], rgb[1], rgb[2]);
    return std::string(b);
  };
  const std::string n = std::to_string(size);
  std::ostringstream out;
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << n << "\" height=\"" << n
      << "\" viewBox=\"0 0 " << n << " " << n << "\" shape-rendering=\"crispEdges\">\n"
      << "<rect width=\"" << n << "\" height=\"" << n << "\" fill=\"" << colour(kIconPalette[0])
      << "\"/>\n<path fill=\"" << colour(kIconPalette[1]) << "\" d=\"";
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size;) {
      if (pixels[std::size_t(y) * size + x] == 0) {
        ++x;
        continue;
      }
      int end = x;
      while (end < size && pixels[std::size_t(y) * size + end] != 0) ++end;
      out << "M" << x << " " << y << "h" << end - x << "v1h-" << end - x << "z";
      x = end;
    }
  }
  out << "\"/>\n</svg>\n";
  if (!WriteFile(out_path, out.str())) return Fail("cannot write " + out_path);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 3 && args[0] == "bitmap") return GenerateBitmap(args[1], args[2]);
  if (args.size() == 3 && args[0] == "text16") return GenerateText16(args[1], "", args[2]);
  if (args.size() == 4 && args[0] == "text16") return GenerateText16(args[1], args[2], args[3]);
  if (args.size() == 3 && args[0] == "stroked") return GenerateStroked(args[1], args[2]);
  if (args.size() == 2 && args[0] == "stroked-missing") return GenerateStroked("", args[1]);
  if (args.size() == 4 && args[0] == "icon") return GenerateIcon(args[1], args[2], args[3]);
  if (args.size() == 4 && args[0] == "icon-svg") return GenerateIconSvg(args[1], args[2], args[3]);
  std::cerr << "usage: fontgen bitmap FONT.psf.gz OUT.cpp | stroked FONT.jhf OUT.cpp |"
               " stroked-missing OUT.cpp | text16 FONT.psf.gz [MORE.psf.gz] OUT.cpp |"
               " icon FONT.psf.gz SIZE OUT.png | icon-svg FONT.psf.gz SIZE OUT.svg\n";
  return 2;
}
