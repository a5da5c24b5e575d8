// The chart's framebuffer: curves, axes, tick marks, legend and date labels
// pixel by pixel, and DrawChart's dealings with the console.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "chart/chart.h"
#include "chart/chart_test_support.h"
#include "platform/font_stroked.h"
#include "platform/kamenicky.h"
#include "platform/scripted_console.h"
#include "platform/texts.h"

namespace vlnoskop {
namespace {

using chart_test::DrawPage;

constexpr int kWhite = 15;
constexpr int kPhysical = 10;
constexpr int kEmotional = 12;
constexpr int kIntellectual = 9;
constexpr int kYellow = 14;

bool IsCurveColour(int c) {
  return c == kPhysical || c == kEmotional || c == kIntellectual;
}

ChartDays StartingAt(double offset) {
  ChartDays days;
  days.chart_start_offset = offset;
  days.scan_start_date = CalendarDate{1, 1, 2000};
  days.scan_start_offset = 0;
  return days;
}

struct PixelCase {
  int x;
  int y;
  int colour;
};

TEST(ChartCurves, BirthDayChartStartsJustAboveTheAxis) {
  const Surface page = DrawPage(StartingAt(0));
  // Column 30 is the vertical axis: the physical curve at 178; the emotional
  // at 179, drawn after the intellectual, which lies under it (it shows nowhere
  // else in the column).
  EXPECT_EQ(page.Pixel(30, 178), kPhysical);
  EXPECT_EQ(page.Pixel(30, 179), kEmotional);
  for (int y = 40; y <= 320; ++y) {
    if (y == 178 || y == 179) continue;
    // The first date label, drawn last, crosses the axis below it.
    if (y >= 194 && y <= 204 && page.Pixel(30, y) == kYellow) continue;
    EXPECT_EQ(page.Pixel(30, y), kWhite) << "y=" << y;
  }
  // 595 columns are one 33-day period and one column more.
  EXPECT_EQ(page.Pixel(624, 179), kIntellectual);
}

TEST(ChartCurves, PeaksAndTroughsStandWhereTheCyclesPutThem) {
  // Offset 0: column x shows day (x - 29) / 18. Physical (414 columns a
  // period) peaks between x = 132 and 133, is 0 at x = 236 and bottoms out
  // between 339 and 340; the emotional (504) peaks at x = 155, the
  // intellectual (594) between 177 and 178; the other curves lie elsewhere.
  const PixelCase cases[] = {
      {30, 178, kPhysical},      {132, 80, kPhysical},     {133, 80, kPhysical},
      {236, 180, kPhysical},     {339, 280, kPhysical},    {340, 280, kPhysical},
      {155, 80, kEmotional},     {177, 80, kIntellectual}, {178, 80, kIntellectual},
      {624, 179, kIntellectual},
  };
  const Surface page = DrawPage(StartingAt(0));
  for (const auto& c : cases) {
    EXPECT_EQ(page.Pixel(c.x, c.y), c.colour) << "(" << c.x << "," << c.y << ")";
  }
}

TEST(ChartCurves, OnePixelPerColumnWithinTheAmplitude) {
  for (double offset : {0.0, 1.0, 17.0, 12345.0, 40000.0, 1e7}) {
    const Surface page = DrawPage(StartingAt(offset));
    for (int x = 0; x < Surface::kWidth; ++x) {
      int physical = 0, emotional = 0, intellectual = 0;
      for (int y = 0; y < 340; ++y) {  // the legend lies below 340
        const int c = page.Pixel(x, y);
        if (!IsCurveColour(c)) continue;
        EXPECT_TRUE(y >= 80 && y <= 280) << "offset " << offset << " (" << x << "," << y << ")";
        physical += c == kPhysical;
        emotional += c == kEmotional;
        intellectual += c == kIntellectual;
      }
      // The physical curve is the last one drawn: only a date label, drawn
      // after it, can hide its pixel.
      const bool on_chart = x >= 30 && x <= 624;
      bool label_here = false;
      for (int y = 194; y <= 204; ++y) label_here = label_here || page.Pixel(x, y) == kYellow;
      if (!(physical == 0 && label_here)) {
        EXPECT_EQ(physical, on_chart ? 1 : 0) << "offset " << offset << " x=" << x;
      }
      EXPECT_LE(emotional, on_chart ? 1 : 0) << "offset " << offset << " x=" << x;
      EXPECT_LE(intellectual, on_chart ? 1 : 0) << "offset " << offset << " x=" << x;
    }
  }
}

TEST(ChartCurves, StartOffsetShiftsThePhase) {
  // A whole physical period later the physical curve is the same; the
  // others are not.
  const Surface a = DrawPage(StartingAt(100));
  const Surface b = DrawPage(StartingAt(100 + 23 * 28 * 33));
  const Surface c = DrawPage(StartingAt(123));
  auto physical_y = [](const Surface& page, int x) {
    for (int y = 80; y <= 280; ++y) {
      if (page.Pixel(x, y) == kPhysical) return y;
    }
    return -1;
  };
  for (int x = 30; x <= 624; ++x) {
    EXPECT_EQ(physical_y(a, x), physical_y(c, x)) << "x=" << x;
    EXPECT_EQ(physical_y(a, x), physical_y(b, x)) << "x=" << x;
  }
  EXPECT_FALSE(a == DrawPage(StartingAt(101)));
}

TEST(ChartAxes, AxesAndValueMarksEndWhereTheyShould) {
  const PixelCase cases[] = {
      {30, 40, kWhite}, {30, 39, 0},        {30, 320, kWhite}, {30, 321, 0},     {20, 180, kWhite},
      {19, 180, 0},     {639, 180, kWhite}, {26, 80, kWhite},  {34, 80, kWhite}, {25, 80, 0},
      {35, 80, 0},      {26, 280, kWhite},  {34, 280, kWhite}, {25, 280, 0},     {35, 280, 0},
      {29, 100, 0},     {31, 100, 0},       {26, 81, 0},       {34, 279, 0},
  };
  const Surface page = DrawPage(StartingAt(0));
  for (const auto& c : cases) {
    EXPECT_EQ(page.Pixel(c.x, c.y), c.colour) << "(" << c.x << "," << c.y << ")";
  }
}

TEST(ChartAxes, TickMarksByKind) {
  // Offset 40 keeps the curves off the tick ends; curve pixels inside a mark
  // are still accepted.
  const Surface page = DrawPage(StartingAt(40));
  for (int k = 1; k <= 33; ++k) {
    const int x = 30 + 18 * k;
    int top = 176, bottom = 184;  // short
    if (k == 10 || k == 20 || k == 30) {
      top = 170;
      bottom = 190;
    } else if (k == 5 || k == 15 || k == 25) {
      top = 172;
      bottom = 188;
    }
    for (int y = 160; y <= 200; ++y) {
      const int c = page.Pixel(x, y);
      if (y >= top && y <= bottom) {
        EXPECT_TRUE(c == kWhite || IsCurveColour(c)) << "k=" << k << " y=" << y;
      } else {
        EXPECT_NE(c, kWhite) << "k=" << k << " y=" << y;
      }
    }
    EXPECT_EQ(page.Pixel(x, top), kWhite) << "k=" << k;
    EXPECT_EQ(page.Pixel(x, bottom), kWhite) << "k=" << k;
    // Between two marks only the axis is white.
    for (int y = 165; y <= 195; ++y) {
      if (y != 180) {
        EXPECT_NE(page.Pixel(x + 1, y), kWhite) << "k=" << k << " y=" << y;
      }
    }
  }
  EXPECT_EQ(page.Pixel(624, 184), kWhite);  // k = 33: a short mark
  EXPECT_NE(page.Pixel(624, 185), kWhite);
}

struct TextCase {
  std::string utf8;
  int x;
  int y;
  int colour;
};

TEST(ChartLegend, CycleNamesInTheBitmapFontAtSizeTwo) {
  const TextCase cases[] = {
      {"FYZICKÝ", 60, 380, kPhysical},
      {"CYKLUS", 68, 404, kPhysical},
      {"CITOVÝ", 240, 380, kEmotional},
      {"CYKLUS", 240, 404, kEmotional},
      {"INTELEKTUÁLNY", 400, 380, kIntellectual},
      {"CYKLUS", 460, 404, kIntellectual},
  };
  const Surface page = DrawPage(StartingAt(0));
  ASSERT_EQ(page.Texts().size(), 10u);
  std::vector<bool> inside_text(static_cast<std::size_t>(Surface::kWidth) * Surface::kHeight);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    const SurfaceText& t = page.Texts()[i];
    EXPECT_EQ(KamToUtf8(t.kam), c.utf8);
    EXPECT_EQ(t.x, c.x) << c.utf8;
    EXPECT_EQ(t.y, c.y) << c.utf8;
    EXPECT_EQ(t.colour, c.colour) << c.utf8;
    EXPECT_EQ(t.font, SurfaceFont::kBitmap8x8) << c.utf8;
    EXPECT_EQ(t.size, 2) << c.utf8;
    EXPECT_EQ(t.width_px, 16 * static_cast<int>(t.kam.size())) << c.utf8;
    EXPECT_EQ(t.height_px, 16) << c.utf8;
    int lit = 0;
    for (int y = c.y; y < c.y + 16; ++y) {
      for (int x = c.x; x < c.x + t.width_px; ++x) {
        inside_text[static_cast<std::size_t>(y) * Surface::kWidth + x] = true;
        lit += page.Pixel(x, y) == c.colour;
      }
    }
    // Size 2 doubles every font pixel: lit pixels come in 2 x 2 squares.
    EXPECT_GT(lit, 40 * static_cast<int>(t.kam.size())) << c.utf8;
    EXPECT_EQ(lit % 4, 0) << c.utf8;
  }
  for (int y = 340; y < Surface::kHeight; ++y) {
    for (int x = 0; x < Surface::kWidth; ++x) {
      if (!inside_text[static_cast<std::size_t>(y) * Surface::kWidth + x]) {
        EXPECT_EQ(page.Pixel(x, y), 0) << "(" << x << "," << y << ")";
      }
    }
  }
}

// Where the word for "cycle" stands against the middle of its name: the
// Slovak legend's place in every language, whatever the words' widths.
TEST(ChartLegend, TheCycleWordStandsUnderItsNameAsInSlovak) {
  const auto offsets = [](Language language) {
    const ScopedLanguage scoped(language);
    const Surface page = DrawPage(StartingAt(0));
    std::vector<int> from_middle;
    for (std::size_t i = 0; i + 1 < 6 && i + 1 < page.Texts().size(); i += 2) {
      const SurfaceText& name = page.Texts()[i];
      const SurfaceText& cycle = page.Texts()[i + 1];
      EXPECT_EQ(cycle.y, name.y + 24) << KamToUtf8(name.kam);
      from_middle.push_back((cycle.x + cycle.width_px / 2) - (name.x + name.width_px / 2));
    }
    return from_middle;
  };
  const std::vector<int> slovak = offsets(kSlovak);
  ASSERT_EQ(slovak, (std::vector<int>{0, 0, 4}));
  for (Language language = 1; language < LanguageCount(); ++language) {
    EXPECT_EQ(offsets(language), slovak) << LanguageCode(language);
  }
}

TEST(ChartLegend, AccentedLettersDrawTheirOwnGlyphs) {
  // "CITOVÝ" and "CITOVY" differ exactly in the last letter's cell.
  Surface with_accent, without;
  with_accent.SetFont(SurfaceFont::kBitmap8x8, 2);
  without.SetFont(SurfaceFont::kBitmap8x8, 2);
  with_accent.Text(240, 380, "CITOVÝ"_kam);
  without.Text(240, 380, "CITOVY");
  for (int y = 380; y < 396; ++y) {
    for (int x = 240; x < 320; ++x) EXPECT_EQ(with_accent.Pixel(x, y), without.Pixel(x, y));
  }
  int differing = 0;
  for (int y = 380; y < 396; ++y) {
    for (int x = 320; x < 336; ++x) differing += with_accent.Pixel(x, y) != without.Pixel(x, y);
  }
  EXPECT_GT(differing, 0);
}

// The rows of the 16 x 16 cell at (x, y) whose pixels of the colour span
// exactly width_px from the first to the last, in font rows (0 = top).
std::vector<int> RowsOfWidth(const Surface& s, int x, int y, int colour, int width_px) {
  std::vector<int> rows;
  for (int row = 0; row < 8; ++row) {
    int first = -1, last = -1;
    for (int col = x; col < x + 16; ++col) {
      if (s.Pixel(col, y + 2 * row) != colour) continue;
      if (first < 0) first = col;
      last = col;
    }
    if (first >= 0 && last - first + 1 == width_px) rows.push_back(row);
  }
  return rows;
}

// The capital Í of a legend reads as a capital I: its two bars stand as far
// apart as the capital I's but for the one row its acute takes. (The Czech
// "INTELEKTUÁLNÍ" ended in an I squeezed under the accent to the height of
// the small í.)
TEST(ChartLegend, CapitalIWithAcuteStandsAsHighAsACapital) {
  Surface capital;
  capital.SetFont(SurfaceFont::kBitmap8x8, 2);
  capital.SetColour(kIntellectual);
  capital.Text(0, 0, "I");
  const std::vector<int> capital_bars = RowsOfWidth(capital, 0, 0, kIntellectual, 8);
  ASSERT_EQ(capital_bars, (std::vector<int>{0, 6}));
  int seen = 0;
  for (Language language = 0; language < LanguageCount(); ++language) {
    const ScopedLanguage scoped(language);
    const Surface page = DrawPage(StartingAt(0));
    ASSERT_GE(page.Texts().size(), 6u);
    for (std::size_t i = 0; i < 6; i += 2) {
      const SurfaceText& name = page.Texts()[i];
      for (std::size_t k = 0; k < name.kam.size(); ++k) {
        if (KamToUnicode(static_cast<std::uint8_t>(name.kam[k])) != U'Í') continue;
        ++seen;
        const std::vector<int> bars =
            RowsOfWidth(page, name.x + 16 * static_cast<int>(k), name.y, name.colour, 8);
        ASSERT_FALSE(bars.empty()) << LanguageCode(language);
        EXPECT_EQ(bars.back(), capital_bars.back()) << LanguageCode(language);
        EXPECT_GE(bars.back() - bars.front(), capital_bars.back() - capital_bars.front() - 1)
            << LanguageCode(language) << " " << KamToUtf8(name.kam);
      }
    }
  }
  EXPECT_GE(seen, 1);  // the Czech "INTELEKTUÁLNÍ"
}

struct LabelCase {
  CalendarDate first_day;
  std::vector<std::pair<std::string, int>> labels;  // text, x
};

TEST(ChartDates, LabelsStandNCharactersLeftOfTheirDay) {
  const LabelCase cases[] = {
      {{5, 3, 2026}, {{"5.3.", 26}, {"15.3.", 205}, {"25.3.", 385}, {"4.4.", 566}}},
      {{15, 11, 2025}, {{"15.11.", 24}, {"25.11.", 204}, {"5.12.", 385}, {"15.12.", 564}}},
      // 2024 has 29 February: ten days after 20 February are 1 March.
      {{20, 2, 2024}, {{"20.2.", 25}, {"1.3.", 206}, {"11.3.", 385}, {"21.3.", 565}}},
      {{25, 12, 1999}, {{"25.12.", 24}, {"4.1.", 206}, {"14.1.", 385}, {"24.1.", 565}}},
  };
  for (const auto& c : cases) {
    ChartDays days;
    days.chart_start_offset = 5000;
    days.scan_start_date = c.first_day;
    days.scan_start_offset = 5000;
    const Surface page = DrawPage(days);
    ASSERT_EQ(page.Texts().size(), 10u);
    for (std::size_t i = 0; i < 4; ++i) {
      const SurfaceText& t = page.Texts()[6 + i];
      const std::string where = c.labels[i].first;
      EXPECT_EQ(KamToUtf8(t.kam), c.labels[i].first);
      EXPECT_EQ(t.x, c.labels[i].second) << where;
      EXPECT_EQ(t.y, 194) << where;
      EXPECT_EQ(t.colour, kYellow) << where;
      // A build without the stroked font draws them at size 1 of the other.
      EXPECT_EQ(t.font, kStrokedFontAvailable ? SurfaceFont::kStroked : SurfaceFont::kBitmap8x8)
          << where;
      EXPECT_EQ(t.size, kStrokedFontAvailable ? 5 : 1) << where;
    }
  }
}

// The extent of a colour's pixels in a rectangle.
struct Box {
  int min_x = 1 << 30, min_y = 1 << 30, max_x = -1, max_y = -1;
  bool Empty() const { return max_x < 0; }
};
Box BoxOf(const Surface& page, int colour, int x0, int y0, int x1, int y1) {
  Box b;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      if (page.Pixel(x, y) != colour) continue;
      b.min_x = std::min(b.min_x, x);
      b.min_y = std::min(b.min_y, y);
      b.max_x = std::max(b.max_x, x);
      b.max_y = std::max(b.max_y, y);
    }
  }
  return b;
}

TEST(ChartDates, StrokedDigitsHangUnderTheAxis) {
  if (!kStrokedFontAvailable) GTEST_SKIP() << "built without the stroked font";
  const Surface page = DrawPage(chart_test::FifthOfMarchChart());
  for (std::size_t i = 6; i < 10; ++i) {
    const SurfaceText& t = page.Texts()[i];
    const Box b = BoxOf(page, kYellow, t.x - 2, 185, t.x + t.width_px + 2, 230);
    ASSERT_FALSE(b.Empty()) << KamToUtf8(t.kam);
    EXPECT_EQ(b.min_y, 194) << KamToUtf8(t.kam);
    EXPECT_EQ(b.max_y, 204) << KamToUtf8(t.kam);  // digits 11 pixels high
    EXPECT_GE(b.min_x, t.x) << KamToUtf8(t.kam);
    EXPECT_LE(b.max_x, t.x + t.width_px) << KamToUtf8(t.kam);
  }
  // Nothing yellow anywhere else.
  EXPECT_TRUE(BoxOf(page, kYellow, 0, 0, 639, 190).Empty());
  EXPECT_TRUE(BoxOf(page, kYellow, 0, 210, 639, 479).Empty());
}

TEST(ChartDates, WithoutTheStrokedFontDatesUseTheBitmapFontAtSizeOne) {
  Surface page;
  page.SetStrokedFontAvailable(false);
  DrawChartPage(page, chart_test::FifthOfMarchChart());
  const int xs[] = {26, 205, 385, 566};
  for (std::size_t i = 0; i < 4; ++i) {
    const SurfaceText& t = page.Texts()[6 + i];
    EXPECT_EQ(t.x, xs[i]);
    EXPECT_EQ(t.y, 194);
    EXPECT_EQ(t.font, SurfaceFont::kBitmap8x8);
    EXPECT_EQ(t.size, 1);
    EXPECT_EQ(t.width_px, 8 * static_cast<int>(t.kam.size()));
    // The same pixels as the text drawn on its own in the 8 x 8 font.
    Surface alone;
    alone.SetColour(kYellow);
    alone.Text(t.x, t.y, t.kam);
    for (int y = 194; y < 202; ++y) {
      for (int x = t.x; x < t.x + t.width_px; ++x) {
        if (alone.Pixel(x, y) == kYellow) {
          EXPECT_EQ(page.Pixel(x, y), kYellow) << x << "," << y;
        }
      }
    }
  }
  EXPECT_TRUE(BoxOf(page, kYellow, 0, 202, 639, 479).Empty());
  EXPECT_EQ(BoxOf(page, kYellow, 0, 185, 639, 479).min_y, 194);
}

TEST(DrawChart, ShowsThePageWaitsForAKeyBeepsAndClearsTheScreen) {
  ScriptedConsole console("x");
  TextScreen& screen = console.Screen();
  screen.SetTextColour(kYellow);
  screen.SetBackground(1);
  screen.GotoXY(5, 7);
  screen.Write("summary of the page");
  EXPECT_EQ(DrawChart(console, chart_test::FifthOfMarchChart()), 'x');

  EXPECT_EQ(console.EventTrace(), "graphics key:120 beep");
  ASSERT_EQ(console.GraphicsPages().size(), 1u);
  EXPECT_TRUE(console.GraphicsPages()[0] == DrawPage(chart_test::FifthOfMarchChart()));
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    for (int col = 1; col <= TextScreen::kCols; ++col) {
      EXPECT_EQ(screen.At(col, row).ch, ' ');
      EXPECT_EQ(screen.At(col, row).attr, 0x1E);  // yellow on blue, as before
    }
  }
  EXPECT_EQ(screen.WhereX(), 1);
  EXPECT_EQ(screen.WhereY(), 1);
}

TEST(DrawChart, SameOffsetTwiceDrawsTheSamePage) {
  ScriptedConsole console("ab");
  EXPECT_EQ(DrawChart(console, chart_test::FifthOfMarchChart()), 'a');
  EXPECT_EQ(DrawChart(console, chart_test::FifthOfMarchChart()), 'b');
  ASSERT_EQ(console.GraphicsPages().size(), 2u);
  EXPECT_TRUE(console.GraphicsPages()[0] == console.GraphicsPages()[1]);
  EXPECT_EQ(console.GraphicsPages()[0].Texts().size(), console.GraphicsPages()[1].Texts().size());
  EXPECT_EQ(console.BeepCount(), 2);
}

TEST(DrawChart, FunctionKeyEndsThePageAndLeavesItsScanCodeWaiting) {
  ScriptedConsole console(std::string("\0\x3b", 2));
  EXPECT_EQ(DrawChart(console, StartingAt(0)), 0);
  EXPECT_EQ(console.BeepCount(), 1);
  EXPECT_EQ(console.KeysLeft(), 1u);
  EXPECT_EQ(console.ReadKey(), 0x3b);
}

}  // namespace
}  // namespace vlnoskop
