// The flow-rate solver on the largest system the table holds, 40 pipe
// sections with wall friction, whose friction factor changes with the flow,
// so that the search needs several calculation passes; beside it the same
// search written bare, checked first to find the same flow in as many
// passes.
#include <benchmark/benchmark.h>

#include <string>

#include "bare_pass.h"
#include "calculation/flow_search.h"
#include "chains.h"
#include "model/model.h"

namespace kirnov::bench {

namespace {

// The search from 1 lbm/s to an allowed drop of range(0) psi.
void BM_SolvePipes40(benchmark::State& state) {
  const SystemModel start = pipeChain40();
  const auto allowedDrop = static_cast<double>(state.range(0));
  int passes = 0;
  double massFlow = 0;
  for (auto _ : state) {
    const FlowSearchResult result = searchFlowRate(start, allowedDrop);
    passes = result.passes;
    massFlow = result.system.massFlow;
    if (result.outcome != FlowSearchOutcome::met) state.SkipWithError("no flow found");
  }
  state.counters["passes"] = passes;
  state.counters["massFlow"] = massFlow;
}
BENCHMARK(BM_SolvePipes40)->Arg(1)->Arg(100)->Arg(1000);

void BM_BareSolvePipes40(benchmark::State& state) {
  const SystemModel start = pipeChain40();
  const auto allowedDrop = static_cast<double>(state.range(0));
  const FlowSearchResult program = searchFlowRate(start, allowedDrop);
  // The chain as computed at the start, as the program's search finds it.
  BareChain computed = bareChainOf(start);
  barePass(computed);
  BareChain check = computed;
  if (bareFlowSearch(check, allowedDrop) != program.passes ||
      !sameTo12Digits(check.massFlow, program.system.massFlow)) {
    state.SkipWithError("the bare search finds another flow");
    return;
  }
  BareChain chain{};
  int passes = 0;
  for (auto _ : state) {
    // A fresh copy each time, as the program's search takes one.
    chain = computed;
    passes = bareFlowSearch(chain, allowedDrop);
    benchmark::DoNotOptimize(&chain);
    benchmark::ClobberMemory();
  }
  state.counters["passes"] = passes;
  state.counters["massFlow"] = chain.massFlow;
}
BENCHMARK(BM_BareSolvePipes40)->Arg(1)->Arg(100)->Arg(1000);

// The bound: 40 smooth sections of 2500 in, whose total drop jumps from 2.16
// to 4.42 psi where the Reynolds number passes 3000. No flow gives 3.2 psi,
// and the search gives up after its last pass.
void BM_SolveNoFlow40(benchmark::State& state) {
  const SystemModel start = pipeChain40(0.0001, 2500);
  int passes = 0;
  for (auto _ : state) {
    const FlowSearchResult result = searchFlowRate(start, 3.2);
    passes = result.passes;
    if (result.outcome != FlowSearchOutcome::notMet) state.SkipWithError("a flow was found");
  }
  state.counters["passes"] = passes;
}
BENCHMARK(BM_SolveNoFlow40)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace kirnov::bench
