// User-defined loss (K): any component whose loss coefficient K the user
// knows, applied to the dynamic pressure at the diameter the user names:
//
//   A  = d^2 * pi / 4,  V = massFlow / rho / A,  Re = rho * V * d / mu
//   DP = K * rho * V^2 / 2 / GC
//
// d in in, rho lbm/in^3, mu lbm/(in*s), V in/s, DP psid. A negative K is
// refused where one is typed: the screens ask again, the Python module
// raises an error. One that a file holds, or that a report's sweep passes
// through, is computed as it is, a pressure rise, with a warning. The user's
// name for the element is its tag, eight characters padded with blanks.
// Worked value: K = 1 gives exactly one dynamic pressure, rho * V^2 / 2 / GC.
#include "calculation/elements.h"
#include "calculation/flow.h"

namespace kirnov {

ElementResult userLoss(const FluidState& fluid, const Element& element) {
  return circularSectionLoss(fluid, element.diameter, element.userK);
}

}  // namespace kirnov
