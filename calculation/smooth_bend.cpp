// Kind C, a smooth 90-degree bend of radius R (in) in a pipe of hydraulic
// diameter D (in). The loss coefficient is a curve fit of R/D:
//   K = 1.1 below R/D = 0.25, 0.35 above R/D = 12, and in between the
//   sixth-degree polynomial below (least, about 0.144, near R/D = 3.3);
//   dp = K rho V^2 / 2 / gc                  (rho lbm/in^3, V in/s; psid)
// The bend's length is the quarter circle pi R / 2. The wall roughness is
// kept with the element but enters no result.
// Worked value: mu 5.6E-5, rho 0.0361, mdot 1, R 1.5, D 1 give K 0.254797,
// length 2.356194 and dp 0.014818 psid.
#include "calculation/elements.h"
#include "calculation/fits.h"
#include "calculation/flow.h"

namespace kirnov {

double bendFit(double radiusRatio) {
  const double x = radiusRatio;
  if (x < 0.25) return 1.1;
  if (x > 12) return 0.35;
  double k = x * -0.4363071 + 0.6718909;
  k = k + x * x * 0.1277662;
  k = k + x * x * x * -0.01615588;
  k = k + x * x * x * x * 0.0008874743;
  k = k + x * x * x * x * x * -8.79324E-6;
  k = k + x * x * x * x * x * x * -6.03485E-7;
  return k;
}

ElementResult smoothBendLoss(const FluidState& fluid, const Element& element) {
  ElementResult result =
      circularSectionLoss(fluid, element.diameter, bendFit(element.bendRadius / element.diameter));
  // The bend's length is the quarter circle.
  result.length = PI * element.bendRadius / 2;
  return result;
}

}  // namespace kirnov
