#include "chart/chart.h"

#include <cmath>
#include <numbers>
#include <string>

#include "calendar/calendar.h"
#include "core/cycles.h"
#include "platform/kamenicky.h"
#include "platform/text_screen.h"
#include "platform/texts.h"
#include "ui/conventions.h"

namespace vlnoskop {

namespace {

// Layout of the page, in pixels (x to the right, y downward). Colours are the
// DOS colour numbers, which are the indices of the surface's palette.
constexpr int kPixelsPerDay = 18;
constexpr int kOriginX = 30;                              // vertical axis: the chart's first day
constexpr int kDays = kPageDays;                          // days shown
constexpr int kLastX = kOriginX + kDays * kPixelsPerDay;  // 624
constexpr int kZeroY = 180;                               // horizontal axis: cycle value 0
constexpr int kAmplitudePx = 100;                         // value +1 at y = 80, -1 at y = 280
constexpr int kLabelY = 194;

// Each cycle's colour, for its curve and its name in the legend alike.
constexpr int kPhysicalColour = kLightGreen;
constexpr int kEmotionalColour = kLightRed;
constexpr int kIntellectualColour = kLightBlue;

constexpr int kLegendSize = 2;
constexpr int kDateLabelSize = 5;

void DrawAxes(Surface& page) {
  page.SetColour(kWhite);
  page.Line(kOriginX, 40, kOriginX, 320);
  page.Line(20, kZeroY, 640, kZeroY);  // x = 640 lies just beyond the page
  page.Line(26, kZeroY - kAmplitudePx, 34, kZeroY - kAmplitudePx);
  page.Line(26, kZeroY + kAmplitudePx, 34, kZeroY + kAmplitudePx);
}

// Long marks every ten days, middle marks at 5, 15 and 25 drawn over the
// short ones, short marks elsewhere; the vertical axis stands for day 0.
void DrawDayTicks(Surface& page) {
  page.SetColour(kWhite);
  for (int k = 1; k <= kDays; ++k) {
    const int x = kOriginX + kPixelsPerDay * k;
    if (k == 10 || k == 20 || k == 30) {
      page.Line(x, 170, x, 190);
      continue;
    }
    page.Line(x, 176, x, 184);
    if (k == 5 || k == 15 || k == 25) page.Line(x, 172, x, 188);
  }
}

// One cycle's name in the legend: its two lines where they stand in Slovak.
struct LegendEntry {
  int colour;
  std::string_view name;  // Slovak
  int name_x;
  int cycle_x;  // of "CYKLUS" under the Slovak name
};

// The word "CYKLUS" under each name keeps the place the Slovak legend gives
// it against the middle of the name above: a name or a word of another
// width in another language moves it by half the difference of each, so
// that it stands under its name as the Slovak one does.
void DrawLegend(Surface& page) {
  static constexpr LegendEntry kEntries[] = {
      {kPhysicalColour, TextKey("FYZICKÝ"_kam), 60, 68},
      {kEmotionalColour, TextKey("CITOVÝ"_kam), 240, 240},
      {kIntellectualColour, TextKey("INTELEKTUÁLNY"_kam), 400, 460},
  };
  constexpr int kCellPx = 8 * kLegendSize;
  constexpr std::string_view kCycle = TextKey("CYKLUS"_kam);
  const std::string_view cycle = Tr(kCycle);
  page.SetFont(SurfaceFont::kBitmap8x8, kLegendSize);
  for (const LegendEntry& entry : kEntries) {
    const std::string_view name = Tr(entry.name);
    const int name_growth_px =
        kCellPx * (static_cast<int>(name.size()) - static_cast<int>(entry.name.size()));
    const int cycle_growth_px =
        kCellPx * (static_cast<int>(cycle.size()) - static_cast<int>(kCycle.size()));
    page.SetColour(entry.colour);
    page.Text(entry.name_x, 380, name);
    page.Text(entry.cycle_x + (name_growth_px - cycle_growth_px) / 2, 404, cycle);
  }
}

// One curve, one pixel per column. The phase advances by one addition per
// column, before the column is drawn, so column x shows the day
// start + (x - 29) / 18; sin(phase + pi) puts positive values above the axis.
void DrawCurve(Surface& page, double chart_start_offset, int period_days, int colour) {
  constexpr double kPi = std::numbers::pi;
  double phase = chart_start_offset * 2 * kPi / period_days;
  const double increment = 2 * kPi / (period_days * kPixelsPerDay);
  for (int x = kOriginX; x <= kLastX; ++x) {
    phase = phase + increment;
    const double y = std::round(std::sin(phase + kPi) * kAmplitudePx + kZeroY);
    // A huge offset makes the phase meaningless but never the pixel unsafe:
    // PutPixel clips, and a non-finite value is left out.
    if (std::isfinite(y)) page.PutPixel(x, static_cast<int>(y), colour);
  }
}

// A date label as the language writes a day and a month: the catalogue's
// pattern, in which D stands for the day, M for the month's number and MMM
// for its short name (the catalogue's list of twelve names, one blank
// between two). Slovak and Czech write "5.3.": day, ".", month, "." without
// leading zeros or blanks.
std::string DateLabel(const CalendarDate& date) {
  const std::string_view pattern = TrIn("chart date", "D.M.");
  std::string label;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern.compare(i, 3, "MMM") == 0) {
      std::string_view names =
          TrIn("month names", "jan feb mar apr máj jún júl aug sep okt nov dec"_kam);
      for (int m = 1; m < date.month && !names.empty(); ++m) {
        const std::size_t blank = names.find(' ');
        names = blank == std::string_view::npos ? std::string_view() : names.substr(blank + 1);
      }
      label += names.substr(0, names.find(' '));
      i += 2;
    } else if (pattern[i] == 'D') {
      label += std::to_string(date.day);
    } else if (pattern[i] == 'M') {
      label += std::to_string(date.month);
    } else {
      label += pattern[i];
    }
  }
  return label;
}

}  // namespace

void DrawChartPage(Surface& page, const ChartDays& days) {
  DrawAxes(page);
  DrawDayTicks(page);
  DrawLegend(page);
  DrawCurve(page, days.chart_start_offset, kIntellectualCycle, kIntellectualColour);
  DrawCurve(page, days.chart_start_offset, kEmotionalCycle, kEmotionalColour);
  DrawCurve(page, days.chart_start_offset, kPhysicalCycle, kPhysicalColour);

  page.SetFont(SurfaceFont::kStroked, kDateLabelSize);
  page.SetColour(kYellow);
  // The labels stand n characters (not pixels) left of their day's column.
  for (int k = 0; k <= 30; k += 10) {
    const CalendarDate date =
        DateFromOffset(days.scan_start_date, days.chart_start_offset + k, days.scan_start_offset);
    const std::string label = DateLabel(date);
    const int anchor_x = kOriginX + kPixelsPerDay * k;
    page.Text(anchor_x - static_cast<int>(label.size()), kLabelY, label);
  }
}

std::uint8_t DrawChart(Console& console, const ChartDays& days) {
  std::uint8_t pressed = 0;
  {
    Surface page;
    DrawChartPage(page, days);
    pressed = console.ShowGraphicsUntilKey(page);
    Beep(console);
  }  // the page is closed before the text screen comes back
  console.Screen().Clear();
  return pressed;
}

}  // namespace vlnoskop
