// Kind F, the entrance into a section of diameter D (in) whose inlet edge is
// rounded with radius R. The loss coefficient is a quadratic fit of R/D for
// 0 <= R/D <= 0.2: 0.4999998 for a square edge, least (about 0.0248) near
// R/D = 0.181, 0.0299998 at 0.2, and held at that value for larger ratios:
//   K = 0.4999998 - 5.249988 (R/D) + 14.49994 (R/D)^2
//   dp = K rho V^2 / 2 / gc                  (rho lbm/in^3, V in/s; psid)
// Worked value: R/D 0.1 gives K 0.1200004.
#include "calculation/elements.h"
#include "calculation/fits.h"
#include "calculation/flow.h"

namespace kirnov {

double entranceFit(double ratio) {
  double x = ratio;
  if (x > kLargestEdgeRatio) x = kLargestEdgeRatio;
  return (0.4999998 + x * -5.249988) + x * x * 14.49994;
}

ElementResult entranceLoss(const FluidState& fluid, const Element& element) {
  return circularSectionLoss(fluid, element.diameter, entranceFit(element.edgeRatio));
}

}  // namespace kirnov
