// What every element's calculation reads of the system: the fluid and the
// mass flow that passes through the whole chain.
#pragma once

#include "model/model.h"

namespace kirnov {

struct FluidState {
  double viscosity = 0;  // lbm/(in s)
  double density = 0;    // lbm/in^3
  double massFlow = 0;   // lbm/s
};

inline FluidState fluidOf(const SystemModel& system) {
  return {system.viscosity, system.density, system.massFlow};
}

}  // namespace kirnov
