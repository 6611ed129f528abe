// The calculation pass over the two full chains of 40 elements, each beside
// the same formulas written bare (bench/bare_pass.cpp). The flow-rate solver
// runs one pass per iteration, so a pass is the unit of its work. Before a
// bare loop is timed, its drops are checked against the program's to 12
// significant digits: a yardstick that computed something else would say
// nothing.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <string>

#include "bare_pass.h"
#include "calculation/pass.h"
#include "chains.h"
#include "model/model.h"

namespace kirnov::bench {

namespace {

// Empty when the bare pass gives every drop and the total of the program's
// pass to 12 significant digits; otherwise what differs.
std::string bareDisagreement(SystemModel system) {
  BareChain chain = bareChainOf(system);
  calculationPass(system);
  barePass(chain);
  for (int i = 0; i < chain.count; ++i) {
    const double drop = system.elements[static_cast<std::size_t>(i + 1)].result.drop;
    if (!sameTo12Digits(chain.results[i].drop, drop))
      return "drop of element " + std::to_string(i + 1) + " differs";
  }
  if (!sameTo12Digits(chain.totalDrop, system.totalDrop)) return "total drop differs";
  return {};
}

void runPasses(benchmark::State& state, SystemModel system) {
  for (auto _ : state) {
    calculationPass(system);
    // The pass writes the model in memory; DoNotOptimize of the double
    // total zeroed it here (the library's register constraint), so only
    // memory is fenced.
    benchmark::DoNotOptimize(&system);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * system.elementCount);
  // Shown beside the timing: a chain that computed real drops, not NaN.
  state.counters["totalDrop_psid"] = system.totalDrop;
}

void runBarePasses(benchmark::State& state, const SystemModel& system) {
  if (const std::string fault = bareDisagreement(system); !fault.empty()) {
    state.SkipWithError(fault.c_str());
    return;
  }
  BareChain chain = bareChainOf(system);
  for (auto _ : state) {
    barePass(chain);
    benchmark::DoNotOptimize(&chain);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * chain.count);
  state.counters["totalDrop_psid"] = chain.totalDrop;
}

void BM_PassMixed40(benchmark::State& state) { runPasses(state, mixedChain40()); }
BENCHMARK(BM_PassMixed40);

void BM_BarePassMixed40(benchmark::State& state) { runBarePasses(state, mixedChain40()); }
BENCHMARK(BM_BarePassMixed40);

void BM_PassPipes40(benchmark::State& state) { runPasses(state, pipeChain40()); }
BENCHMARK(BM_PassPipes40);

void BM_BarePassPipes40(benchmark::State& state) { runBarePasses(state, pipeChain40()); }
BENCHMARK(BM_BarePassPipes40);

}  // namespace

}  // namespace kirnov::bench
