// One chart page drawn and encoded for each way of showing it.
#include <benchmark/benchmark.h>

#include "chart/chart.h"
#include "terminal/chart_render.h"

namespace vlnoskop {
namespace {

Surface Page() {
  Surface page;
  DrawChartPage(page, ChartDays{0, CalendarDate{1, 3, 1995}, 0});
  return page;
}

void BM_DrawChartPage(benchmark::State& state) {
  for (auto _ : state) {
    // A new surface each time, so its construction is timed too and no drawing lands on an earlier
    // page.
    Surface page;
    DrawChartPage(page, ChartDays{330, CalendarDate{1, 3, 1995}, 0});
    benchmark::DoNotOptimize(page.Pixels().data());
  }
}
BENCHMARK(BM_DrawChartPage)->Unit(benchmark::kMillisecond);

void BM_EncodeSixel(benchmark::State& state) {
  // Drawn once before the loop, which keeps the drawing out of the encoding time.
  const Surface page = Page();
  // The scaling sits inside the loop, so its cost counts towards the figure even at factor 1.
  for (auto _ : state) benchmark::DoNotOptimize(EncodeSixel(ScalePageUp(page, 1)));
}
BENCHMARK(BM_EncodeSixel)->Unit(benchmark::kMillisecond);

void BM_EncodeKitty(benchmark::State& state) {
  const Surface page = Page();
  for (auto _ : state) benchmark::DoNotOptimize(EncodeKitty(ScalePageUp(page, 1), 0, 0));
}
BENCHMARK(BM_EncodeKitty)->Unit(benchmark::kMillisecond);

void BM_RenderCells(benchmark::State& state) {
  const Surface page = Page();
  // The page goes in unscaled here, and one pass covers 80 x 25 = 2000 cells.
  for (auto _ : state) benchmark::DoNotOptimize(RenderCells(page, 80, 25));
}
BENCHMARK(BM_RenderCells)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vlnoskop
