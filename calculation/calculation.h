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

// The derived values of one element.
struct ElementResult {
  double diameter = 0;  // the flow section's diameter as the results show it (0 for G, H)
  double length = 0;    // as the results show it: input for A, the arc for C, else 0
  double area = 0;      // flow area, in^2
  double velocity = 0;  // mean velocity, in/s
  double reynolds = 0;
  double friction = 0;   // Darcy friction factor (A, B), else 0
  double lossValue = 0;  // f (A), effective K (B), K (C-F, J, K), CdA or Cv (G, H), Cd (I)
  double drop = 0;       // psid; quiet NaN when the inputs leave the formula undefined
};

// Computes the element through its kind and stores the result into it.
// False, with the element left as it was, for a letter that is no kind or a
// filter or valve equation letter other than A or B.
bool computeElement(const FluidState& fluid, Element& element);

// Stores a result into the element's derived fields.
void storeResult(const ElementResult& result, Element& element);

}  // namespace kirnov
