// User-defined loss (K): any component whose loss coefficient K the user
// knows, applied to the dynamic pressure at the diameter the user names:
//
//   A  = d^2 * pi / 4,  V = massFlow / rho / A,  Re = rho * V * d / mu
//   DP = K * rho * V^2 / 2 / GC
//
// d in in, rho lbm/in^3, mu lbm/(in*s), V in/s, DP psid. Any K is taken; a
// negative one gives a pressure rise. The user's name for the element is its
// tag, eight characters padded with blanks.
// Worked value: K = 1 gives exactly one dynamic pressure, rho * V^2 / 2 / GC.
#include "calculation/elements.h"
#include "calculation/flow.h"

namespace kirnov {

ElementResult userLoss(const FluidState& fluid, const Element& element) {
  return circularSectionLoss(fluid, element.diameter, element.userK);
}

}  // namespace kirnov
