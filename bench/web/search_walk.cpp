// The partner search over the widest range the dates allow, as
// bench/sections_bench.cpp runs it natively, compiled to WebAssembly and run
// under Node: the median of a few walks in milliseconds, for comparing the
// web edition's speed with the native one.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "partner/partner_section.h"
#include "platform/scripted_console.h"

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
  // No introduction, no file, a woman for a man born on the first day of the
  // range, full agreement (kind D) of at least 100 %, then a key at every
  // match: the keys of the native benchmark.
  const std::string keys =
      "nnbz1.1.-32768\rd100\r1.1.-32768\r31.12.32767\r" + std::string(1200, 'x');
  std::vector<double> ms;
  int beeps = 0;
  // The first walks run while the engine still compiles the module's hot
  // code in its optimising tier: they are left out, as the native figure
  // leaves out no compiling either.
  for (int i = -3; i < runs; ++i) {
    vlnoskop::ScriptedConsole console(keys);
    const auto start = std::chrono::steady_clock::now();
    vlnoskop::PartnerSection(console);
    const auto end = std::chrono::steady_clock::now();
    if (i >= 0) ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    beeps = console.BeepCount();
  }
  std::sort(ms.begin(), ms.end());
  std::printf("search_walk_ms %.1f runs %d beeps %d\n", ms[ms.size() / 2], runs, beeps);
  return 0;
}
