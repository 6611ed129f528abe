// Kind E, a sudden contraction from the inlet diameter to the outlet
// diameter D = inlet * r (in), with the diameter ratio 0 < r <= 1. The loss
// coefficient is a fourth-degree polynomial of r (0.500119 at r = 0, about
// 0.5049 at its top near r = 0.067, 0.000272 at r = 1) and applies to the
// outlet, the smallest section:
//   dp = K rho V^2 / 2 / gc                  (rho lbm/in^3, V in/s; psid)
// The element keeps the outlet diameter; the inlet diameter is not stored.
// Worked value: mu 5.6E-5, rho 0.0361, mdot 1, inlet 2, r 0.5 give D 1,
// K 0.373598 and dp 0.021727 psid.
#include "calculation/elements.h"
#include "calculation/fits.h"
#include "calculation/flow.h"

namespace kirnov {

double contractionFit(double ratio) {
  const double x = ratio;
  double k = x * 0.1458609 + 0.5001192;
  k = k + x * x * -1.17884;
  k = k + x * x * x * 0.9910043;
  k = k + x * x * x * x * -0.4578727;
  return k;
}

ElementResult contractionLoss(const FluidState& fluid, const Element& element) {
  return circularSectionLoss(fluid, element.diameter, contractionFit(element.contractionRatio));
}

}  // namespace kirnov
