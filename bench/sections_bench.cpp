// The two long walks of the program, run as a user would start them, on the
// scripted console: the biorhythm scan and the partner search over the widest
// range the dates allow. Every stop (a page with findings, a match) is
// answered from the script at once, so the figure is the walk itself plus the
// cost of writing each stop's screen.
#include <benchmark/benchmark.h>

#include <string>

#include "biorhythm/biorhythm_section.h"
#include "partner/partner_section.h"
#include "platform/scripted_console.h"

namespace vlnoskop {
namespace {

constexpr double kWidestRangeDays = 23937024;  // 1.1.-32768 .. 31.12.32767

// Keys for item A: no information pages, the widest range, only the triple
// positive category (the second question of the third selection screen), no
// file, then "n" at every chart question.
std::string ScanKeys(int stops) {
  std::string keys = "n1.1.-32768\r1.1.-32768\r31.12.32767\rn";
  keys += std::string(9, 'n');  // single categories
  keys += std::string(9, 'n');  // double categories
  keys += "nan";                // triple: critical, positive, negative
  keys += "n";                  // no results file
  keys += std::string(stops, 'n');
  keys += "n";  // the key of the end message, if any
  return keys;
}

void BM_BiorhythmScan_WidestRange_TriplePositive(benchmark::State& state) {
  const std::string keys = ScanKeys(2000);
  std::size_t stops = 0;
  for (auto _ : state) {
    ScriptedConsole console(keys);
    BiorhythmSection(console);
    stops = keys.size() - console.KeysLeft();
  }
  state.counters["days_per_s"] =
      benchmark::Counter(kWidestRangeDays, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["keys_used"] = static_cast<double>(stops);
}
BENCHMARK(BM_BiorhythmScan_WidestRange_TriplePositive)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Keys for item B: no introduction, no file, the search for a woman whose
// cycles agree fully (kind D, minimum 100) with a man born on the first day
// of the widest range, then one key at every match and "n" to leave.
void BM_PartnerSearch_WidestRange_KindD_Minimum100(benchmark::State& state) {
  const std::string keys =
      "nnbz1.1.-32768\rd100\r1.1.-32768\r31.12.32767\r" + std::string(1200, 'x');
  std::size_t matches = 0;
  for (auto _ : state) {
    ScriptedConsole console(keys);
    PartnerSection(console);
    matches = console.BeepCount();
  }
  state.counters["candidates_per_s"] =
      benchmark::Counter(kWidestRangeDays, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["beeps"] = static_cast<double>(matches);
}
BENCHMARK(BM_PartnerSearch_WidestRange_KindD_Minimum100)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace vlnoskop
