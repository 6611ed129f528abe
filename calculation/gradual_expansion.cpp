// Gradual (conical) expansion (J): a diffuser from the entrance diameter d
// to the exit diameter De over the cone length L. Its loss coefficient is a
// fifth-degree fit in the wall slope s, the growth of the radius per unit of
// length:
//
//   s  = (De - d) / 2 / L
//   K  = c0 + c1 s + c2 s^2 + c3 s^3 + c4 s^4 + c5 s^5
//   DP = K * rho * V^2 / 2 / GC, V = massFlow / rho / (d^2 * pi / 4)
//
// Lengths in in, rho lbm/in^3, V in/s, DP psid. The fit is used as it is for
// any slope: it has a shallow minimum of about 0.133 near s = 0.035 and falls
// below zero above s = 1.545, where the drop turns negative.
// Worked values: K(0) = 0.1595178, K(0.1) = 0.2043914, K(-0.1) = 0.6575330,
// K(1) = 1.5654178.
#include "calculation/elements.h"
#include "calculation/fits.h"
#include "calculation/flow.h"

namespace kirnov {

// Powers as repeated products from the left, terms added from the lowest
// power up: the order in which the fit's coefficients were made.
double gradualExpansionFit(double x) {
  constexpr double c0 = 0.1595178;
  constexpr double c1 = -1.61683;
  constexpr double c2 = 26.54898;
  constexpr double c3 = -64.70415;
  constexpr double c4 = 59.54586;
  constexpr double c5 = -18.36796;
  return ((((c0 + x * c1) + (x * x) * c2) + (x * x * x) * c3) + (x * x * x * x) * c4) +
         (x * x * x * x * x) * c5;
}

double coneSlopeOf(const Element& element) {
  return (element.exitDiameter - element.diameter) / 2 / element.coneLength;
}

ElementResult gradualExpansionLoss(const FluidState& fluid, const Element& element) {
  return circularSectionLoss(fluid, element.diameter, gradualExpansionFit(coneSlopeOf(element)));
}

}  // namespace kirnov
