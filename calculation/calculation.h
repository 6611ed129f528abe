// The calculation of one flow element: its derived values from the fluid
// state and its own inputs. Pure functions of numbers; no screen, no file,
// no global state.
#pragma once

#include "model/model.h"

namespace kirnov {

// What every element's calculation reads of the system: the fluid and the
// mass flow that passes through the whole chain.
struct FluidState {
  double viscosity = 0;  // lbm/(in s)
  double density = 0;    // lbm/in^3
  double massFlow = 0;   // lbm/s
};

FluidState fluidOf(const SystemModel& system);

// Computes the element through its kind and keeps the result in it (its
// pressure is the pass's to set). False, with the element left as it was,
// for a letter that is no kind or a filter or valve equation letter other
// than A or B.
bool computeElement(const FluidState& fluid, Element& element);

}  // namespace kirnov
