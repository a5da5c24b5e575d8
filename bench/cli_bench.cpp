// The command line's two long walks in the process, their output counted and
// dropped: the widest search with the minimum 100 (the same question as the
// partner search benchmark, on the same walk) and the widest listing of days.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/output.h"

namespace vlnoskop {
namespace {

class CountingOutput final : public cli::Output {
 public:
  void Write(std::string_view bytes) override {
    for (char c : bytes) lines_ += c == '\n';
  }
  long long Lines() const { return lines_; }

 private:
  long long lines_ = 0;
};

long long Run(const std::vector<std::string>& args) {
  CountingOutput out;
  std::string errors;
  cli::RunCommand(args, out, errors, {2026, 12, 20});
  return out.Lines();
}

void BM_CommandLine_Search_WidestRange_KindD_Minimum100(benchmark::State& state) {
  long long lines = 0;
  for (auto _ : state) {
    lines = Run({"search", "--seek", "woman", "--known", "1.1.-32768", "--kind", "D", "--min",
                 "100", "1.1.-32768", "31.12.32767", "--format", "csv"});
  }
  state.counters["matches"] = static_cast<double>(lines - 1);
}
BENCHMARK(BM_CommandLine_Search_WidestRange_KindD_Minimum100)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_CommandLine_Days_WidestRange_Text(benchmark::State& state) {
  long long lines = 0;
  for (auto _ : state) lines = Run({"days", "1.1.-32768", "1.1.-32768", "31.12.32767"});
  state.counters["lines_per_s"] =
      benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_CommandLine_Days_WidestRange_Text)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace vlnoskop
