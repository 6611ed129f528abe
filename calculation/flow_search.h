// The mass flow at which a system has a given total pressure drop.
#pragma once

#include "model/model.h"

namespace kirnov {

// Passes after which the search gives up: far more than a system whose
// total drop rises steadily with the flow ever needs.
inline constexpr int kMostSolverPasses = 200;

enum class FlowSearchOutcome {
  met,               // the total drop meets the allowed drop (dropMeets)
  notMet,            // no flow gives the drop (a jump, a drop of 0 or below)
  noElements,        // the chain is empty
  elementUndefined,  // an element could not be computed
};

struct FlowSearchResult {
  FlowSearchOutcome outcome;
  int passes;          // calculation passes run
  SystemModel system;  // the copy as the search left it: met, at the flow found
};

// Looks, on a copy of the system, for the mass flow at which its total drop
// meets allowedDrop. The system given is not changed.
FlowSearchResult searchFlowRate(const SystemModel& system, double allowedDrop);

// The stopping rule: the total drop within 0.01 psi of the allowed drop and
// within 0.1 % of it, whichever is tighter.
bool dropMeets(double totalDrop, double allowedDrop);

}  // namespace kirnov
