// Cost of the flow-rate solver on the largest system the table holds: 40
// pipe sections with wall friction, whose friction factor changes with the
// flow, so that the search needs several calculation passes.
#include <benchmark/benchmark.h>

#include "calc/flow_search.h"
#include "calc/pass.h"
#include "core/model.h"

namespace {

using kirnov::SystemModel;

// 40 turbulent pipe sections of 1 in and 100 in each (6.65 psi at 1 lbm/s),
// computed at 1 lbm/s, as the review menu finds them.
SystemModel frictionChain(double roughness = 0.0018, double length = 100) {
  SystemModel model;
  model.viscosity = 5.6E-5;
  model.density = 0.0361;
  model.massFlow = 1;
  model.inletPressure = 1000;
  model.elementCount = kirnov::kMaxElements;
  for (int i = 1; i <= kirnov::kMaxElements; ++i) {
    kirnov::Element& e = model.elements[static_cast<std::size_t>(i)];
    e.elemType = 'A';
    e.elemTag = "W. FRIC.";
    e.roughness = roughness;
    e.perimeter = 3.141592654;
    e.length = length;
    e.diameter = 1;
  }
  kirnov::calculationPass(model);
  return model;
}

void BM_CalculationPass40(benchmark::State& state) {
  SystemModel model = frictionChain();
  for (auto _ : state) {
    kirnov::calculationPass(model);
    benchmark::DoNotOptimize(model.totalDrop);
  }
}
BENCHMARK(BM_CalculationPass40);

// The search from 1 lbm/s to an allowed drop of range(0) psi.
void BM_SolveFrictionChain40(benchmark::State& state) {
  const SystemModel start = frictionChain();
  const auto allowedDrop = static_cast<double>(state.range(0));
  int passes = 0;
  double massFlow = 0;
  for (auto _ : state) {
    const kirnov::FlowSearchResult result = kirnov::searchFlowRate(start, allowedDrop);
    passes = result.passes;
    massFlow = result.system.massFlow;
    if (result.outcome != kirnov::FlowSearchOutcome::met) state.SkipWithError("no flow found");
  }
  state.counters["passes"] = passes;
  state.counters["massFlow"] = massFlow;
}
BENCHMARK(BM_SolveFrictionChain40)->Arg(1)->Arg(100)->Arg(1000);

// The bound: 40 smooth sections of 2500 in, whose total drop jumps from 2.16
// to 4.42 psi where the Reynolds number passes 3000. No flow gives 3.2 psi,
// and the search gives up after its last pass.
void BM_SolveNoFlow40(benchmark::State& state) {
  const SystemModel start = frictionChain(0.0001, 2500);
  int passes = 0;
  for (auto _ : state) {
    const kirnov::FlowSearchResult result = kirnov::searchFlowRate(start, 3.2);
    passes = result.passes;
    if (result.outcome != kirnov::FlowSearchOutcome::notMet)
      state.SkipWithError("a flow was found");
  }
  state.counters["passes"] = passes;
}
BENCHMARK(BM_SolveNoFlow40)->Unit(benchmark::kMillisecond);

}  // namespace
