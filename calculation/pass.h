// The calculation pass over a chain and the pressure profile behind it.
#pragma once

#include "model/model.h"

namespace kirnov {

// Computes elements 1..elementCount from the fluid and their own inputs,
// sets totalDrop to the sum of their drops and the static pressure behind
// every element, a running difference from the inlet: the one computation
// of a chain, whoever asks for it.
void calculationPass(SystemModel& system);
// The static pressure behind elements 1..elementCount from their drops (the
// last step of calculationPass, for a chain whose drops are given).
void pressureProfile(SystemModel& system);
// Whether two systems have the same inputs: the fluid, the flow, the inlet
// pressure and each element's kind, tag and input values in play (the tag
// is no input of the pass, but the results show it). A pass over either
// gives the same results.
bool sameInputs(const SystemModel& a, const SystemModel& b);
// The drops of elements 1..elementCount added in chain order, from 0.
double sumOfDrops(const SystemModel& system);

}  // namespace kirnov
