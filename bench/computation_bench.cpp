// Per-call cost of the two computations every scanned day and every search
// candidate rests on, in their stepwise form.
#include <benchmark/benchmark.h>

#include "core/agreement.h"
#include "core/day_classification.h"

namespace vlnoskop {
namespace {

void BM_ClassifyDay(benchmark::State& state) {
  CategorySelection all{};
  all.fill(true);
  double d = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ClassifyDay(d, all));
    d = d >= 21252 ? 0 : d + 1;
  }
}
BENCHMARK(BM_ClassifyDay);

void BM_ComputeAgreement(benchmark::State& state) {
  double d = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ComputeAgreement(d));
    d = d >= 23937023 ? 0 : d + 1;
  }
}
BENCHMARK(BM_ComputeAgreement);

}  // namespace
}  // namespace vlnoskop
