// The search of the flow-rate solver, apart from its prompt, for tests and
// measurements.
#pragma once

namespace kirnov {

// Passes after which the search gives up: far more than a system whose
// total drop rises steadily with the flow ever needs.
inline constexpr int kMostSolverPasses = 200;

enum class FlowSearchOutcome {
  met,               // the total drop lies within 0.01 psi of allowedDrop
  noElements,        // the chain is empty
  elementUndefined,  // an element could not be computed
  notMet,            // no flow gives the drop (a jump, a drop of 0 or below)
};

struct FlowSearchResult {
  FlowSearchOutcome outcome;
  int passes;  // calculation passes run
};

// Looks for the mass flow at which the total drop equals model.allowedDrop.
// Met: massFlow, the elements and totalDrop are those of the last pass.
// Otherwise they are all put back as they were before the search.
FlowSearchResult searchFlowRate();

}  // namespace kirnov
