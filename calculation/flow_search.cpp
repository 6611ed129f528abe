// The flow rate at which the system has a given total pressure drop. Each
// pass treats the total drop as proportional to the square of the mass flow,
// takes the factor from the pass just made and sets the flow that factor
// needs for the allowed drop. Kinds whose loss coefficient does not depend
// on the Reynolds number are met in one pass; friction elements need a few
// more, since their friction factor changes with the flow.
#include "calculation/flow_search.h"

#include <cmath>

#include "calculation/pass.h"

namespace kirnov {

namespace {

// The total drop must come within 0.01 psi of the allowed drop, and within
// 0.1 % of it: the absolute bound alone would let a small allowed drop be
// missed by a large part of itself (by half of a 0.02 psi drop).
constexpr double kDropTolerance = 0.01;  // psi
constexpr double kRelativeDropTolerance = 0.001;

// totalDrop / massFlow^2 as a usable factor: finite and above 0.
bool usableResistance(double resistance) { return std::isfinite(resistance) && resistance > 0; }

double resistanceOf(const SystemModel& system) {
  return system.totalDrop / (system.massFlow * system.massFlow);
}

FlowSearchOutcome runPasses(SystemModel& system, double allowedDrop, int& passes) {
  if (system.elementCount == 0) return FlowSearchOutcome::noElements;
  // The first factor comes from the drop and flow in the system. After a
  // change in the menu they need not belong together; when they give no
  // usable factor (a drop of 0 left by an empty chain, or an undefined one)
  // a pass at the present flow gives one.
  if (!usableResistance(resistanceOf(system))) {
    calculationPass(system);
    ++passes;
    if (std::isnan(system.totalDrop)) return FlowSearchOutcome::elementUndefined;
  }
  while (passes < kMostSolverPasses) {
    const double resistance = resistanceOf(system);
    if (!usableResistance(resistance)) return FlowSearchOutcome::notMet;
    system.massFlow = std::sqrt(allowedDrop / resistance);
    calculationPass(system);
    ++passes;
    if (std::isnan(system.totalDrop)) return FlowSearchOutcome::elementUndefined;
    if (dropMeets(system.totalDrop, allowedDrop)) return FlowSearchOutcome::met;
  }
  return FlowSearchOutcome::notMet;
}

}  // namespace

bool dropMeets(double totalDrop, double allowedDrop) {
  const double miss = std::fabs(totalDrop - allowedDrop);
  return miss < kDropTolerance && miss < kRelativeDropTolerance * allowedDrop;
}

FlowSearchResult searchFlowRate(const SystemModel& system, double allowedDrop) {
  FlowSearchResult result{FlowSearchOutcome::notMet, 0, system};
  result.outcome = runPasses(result.system, allowedDrop, result.passes);
  return result;
}

}  // namespace kirnov
