// Sharp-edged orifice (I): a plate with a hole in a pipe, from the orifice
// equation massFlow = Cd * A * sqrt(2 * GC * rho * DP) with the fixed
// discharge coefficient Cd = 0.65:
//
//   A  = d^2 * pi / 4                      (orifice area, in^2)
//   V  = massFlow / rho / A                (in/s)
//   DP = (massFlow / (0.65 * A))^2 / 2 / GC / rho   (psid)
//
// d in in, massFlow lbm/s, rho lbm/in^3. Cd = 0.65 holds for diameter
// ratios d / D of 0.3 to 0.7, which the input screen enforces; the pipe
// diameter D serves that check only. The viscosity plays no part.
// Worked value: massFlow = 1, rho = 0.0361, d = 0.5 gives A = 0.1963495,
// V = 141.0792 and DP = 2.202369.
#include "calculation/elements.h"
#include "calculation/fits.h"
#include "calculation/flow.h"

namespace kirnov {

namespace {

constexpr double kDischargeCoefficient = 0.65;
// Diameter ratios for which Cd = 0.65 holds, both ends included.
constexpr double kSmallestRatio = 0.3;
constexpr double kLargestRatio = 0.7;
// Two typed diameters whose ratio is an end of the range in decimals (0.07
// in 0.1) can give a quotient a unit of the last binary digit beyond it; the
// ends are taken with that much room and no more.
constexpr double kRatioRoom = 1e-15;

}  // namespace

bool orificeRatioInRange(double ratio) {
  return ratio >= kSmallestRatio * (1 - kRatioRoom) && ratio <= kLargestRatio * (1 + kRatioRoom);
}

ElementResult orificeLoss(const FluidState& fluid, const Element& element) {
  ElementResult result;
  result.kindCoefficient = kDischargeCoefficient;
  result.diameter = element.orificeDiameter;
  result.length = 0;
  result.area = circularArea(element.orificeDiameter);
  result.velocity = meanVelocity(fluid, result.area);
  result.reynolds = 0;
  const double ratio = fluid.massFlow / (kDischargeCoefficient * result.area);
  result.drop = checkedDrop(ratio * ratio / 2 / GC / fluid.density);
  return result;
}

}  // namespace kirnov
