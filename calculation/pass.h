// The calculation pass over a chain and the pressure profile behind it.
#pragma once

#include "model/model.h"

namespace kirnov {

// Computes elements 1..elementCount from the fluid and their own inputs,
// then sets totalDrop to the sum of their drops.
void calculationPass(SystemModel& system);
// The drops of elements 1..elementCount added in chain order, from 0.
double sumOfDrops(const SystemModel& system);
// Static pressure behind every element, as a running difference from the inlet.
void pressureProfile(SystemModel& system);

}  // namespace kirnov
