// Per-call cost of the calendar routines every scan rests on.
#include <benchmark/benchmark.h>

#include "calendar/calendar.h"

namespace vlnoskop {
namespace {

void BM_DaysBetween_OneYear(benchmark::State& state) {
  const CalendarDate a{24, 5, 1990}, b{3, 7, 1991};
  for (auto _ : state) benchmark::DoNotOptimize(DaysBetween(a, b));
}
BENCHMARK(BM_DaysBetween_OneYear);

void BM_DaysBetween_WidestSpan(benchmark::State& state) {
  // The two ends of the widest range the dates allow, 23937023 days apart.
  const CalendarDate a{1, 1, -32768}, b{31, 12, 32767};
  for (auto _ : state) benchmark::DoNotOptimize(DaysBetween(a, b));
}
BENCHMARK(BM_DaysBetween_WidestSpan);

void BM_DateFromOffset_33Days(benchmark::State& state) {
  const CalendarDate base{1, 3, 1995};
  double n = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(DateFromOffset(base, n, 0));
    // The offset runs from 0 to 33 and starts again, so the figure averages 34 results, 1 March to
    // 3 April 1995, with one month end among them.
    n = n >= 33 ? 0 : n + 1;
  }
}
BENCHMARK(BM_DateFromOffset_33Days);

void BM_DateFromOffset_WidestSpan(benchmark::State& state) {
  const CalendarDate base{1, 1, -32768};
  // 65,536 years, every fourth a leap year, make 23937024 days, so this offset reaches the last
  // one, 31.12.32767.
  for (auto _ : state) benchmark::DoNotOptimize(DateFromOffset(base, 23937023, 0));
}
BENCHMARK(BM_DateFromOffset_WidestSpan);

}  // namespace
}  // namespace vlnoskop
