// Cost of one calculation pass over a full chain of 40 elements. The flow
// solver runs a pass per iteration, so this is the unit of its work.
#include <benchmark/benchmark.h>

#include <cstddef>

#include "calc/pass.h"
#include "core/model.h"

namespace {

using kirnov::Element;
using kirnov::SystemModel;

// A water-like fluid at 1 lbm/s in half-inch sections.
SystemModel fullChain() {
  SystemModel model;
  model.viscosity = 5.6e-5;
  model.density = 0.0361;
  model.massFlow = 1;
  model.inletPressure = 100;
  model.elementCount = kirnov::kMaxElements;
  return model;
}

void pipeSection(Element& e) {
  e.elemType = 'A';
  e.roughness = 0.0018;
  e.perimeter = 1.5707963;
  e.length = 100;
  e.diameter = 0.5;
}

// One element of every kind in turn, A to K; the valve uses the
// volume-flow equation.
void mixedElement(Element& e, std::size_t i) {
  e.elemType = static_cast<char>('A' + i % 11);
  e.roughness = 0.0018;
  e.perimeter = 1.5707963;
  e.length = 100;
  e.diameter = 0.5;
  e.bendAngle = 45;
  e.bendRadius = 2;
  e.expansionRatio = 0.5;
  e.contractionRatio = 0.5;
  e.edgeRatio = 0.1;
  e.filterEquation = 'A';
  e.filterCdA = 0.25;
  e.valveEquation = 'B';
  e.valveCv = 2;
  e.orificeDiameter = 0.25;
  e.pipeDiameter = 0.5;
  e.exitDiameter = 0.7;
  e.coneLength = 2;
  e.userK = 1;
}

void runPasses(benchmark::State& state, SystemModel& model) {
  for (auto _ : state) {
    kirnov::calculationPass(model);
    // The pass writes the model in memory; DoNotOptimize of the double
    // total zeroed it here (the library's register constraint), so only
    // memory is fenced.
    benchmark::DoNotOptimize(&model);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * model.elementCount);
  // Shown beside the timing: a chain that computed real drops, not NaN.
  state.counters["totalDrop_psid"] = model.totalDrop;
}

void BM_PassFortyMixedElements(benchmark::State& state) {
  SystemModel model = fullChain();
  for (std::size_t i = 1; i <= kirnov::kMaxElements; ++i) mixedElement(model.elements[i], i - 1);
  runPasses(state, model);
}
BENCHMARK(BM_PassFortyMixedElements);

void BM_PassFortyPipeSections(benchmark::State& state) {
  SystemModel model = fullChain();
  for (std::size_t i = 1; i <= kirnov::kMaxElements; ++i) pipeSection(model.elements[i]);
  runPasses(state, model);
}
BENCHMARK(BM_PassFortyPipeSections);

}  // namespace
