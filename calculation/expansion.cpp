// Kind D, a sudden expansion from the inlet diameter D (in) to D / r, with
// the diameter ratio 0 <= r <= 1. The loss coefficient is a fifth-degree
// polynomial of r, falling from 1.000009 at r = 0 to 0.0000456 at r = 1, and
// applies to the inlet, the smaller section:
//   dp = K rho V^2 / 2 / gc                  (rho lbm/in^3, V in/s; psid)
// Worked value: mu 5.6E-5, rho 0.0361, mdot 1, D 1, r 0.5 give K 0.574273 and
// dp 0.033398 psid.
#include "calculation/elements.h"
#include "calculation/fits.h"
#include "calculation/flow.h"

namespace kirnov {

double expansionFit(double ratio) {
  const double x = ratio;
  double k = x * -0.3972864 + 1.000009;
  k = k + x * x * 1.533529;
  k = k + x * x * x * -10.11485;
  k = k + x * x * x * x * 12.94557;
  k = k + x * x * x * x * x * -4.966926;
  return k;
}

ElementResult expansionLoss(const FluidState& fluid, const Element& element) {
  return circularSectionLoss(fluid, element.diameter, expansionFit(element.expansionRatio));
}

}  // namespace kirnov
