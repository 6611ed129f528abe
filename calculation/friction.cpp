// Kind A, a straight duct with wall friction (Darcy-Weisbach):
//   Re = 4 mdot / mu / Dh / pi            (mdot lbm/s, mu lbm/(in s), Dh in)
//   dp = f L / Dh * rho V^2 / 2 / gc      (L in, rho lbm/in^3, V in/s; psid)
// with the flow area Dh P / 4 (P the wetted perimeter, in). Re <= 3000 is
// taken as laminar, f = 64/Re; above it f solves the rough-wall relation
//   1/sqrt(f) = 2 log10(Re sqrt(f) / (1 + 0.1 (e/D) Re sqrt(f))) - 0.8
// by exactly nine substitutions from f = 0.05, with no test of convergence.
// It holds for a roughness from 0 to well below the diameter: a negative one,
// or one near four diameters, leaves the iteration undefined.
// Worked value: mu 5.6E-5, rho 0.0361, mdot 1, e 0.0018, P pi, L 100, Dh 1
// give Re 22736.42, f 0.028602 and dp 0.16634 psid.
#include <cmath>

#include "calculation/elements.h"
#include "calculation/fits.h"
#include "calculation/flow.h"

namespace kirnov {

namespace {

constexpr int kFrictionIterations = 9;

}  // namespace

double frictionFactorOf(double reynolds, double roughness, double diameter) {
  if (!(reynolds > kTransitionReynolds)) return 64 / reynolds;
  double f = 0.05;
  for (int i = 0; i < kFrictionIterations; ++i) {
    const double a = 0.1 * roughness / diameter * reynolds * std::sqrt(f) + 1;
    const double x = std::sqrt(f) * reynolds / a;
    const double y = commonLog(x) * 2;
    f = 1 / ((y - 0.8) * (y - 0.8));
  }
  return f;
}

bool frictionDefinedFor(const FluidState& fluid, double roughness, double diameter) {
  // A negative roughness can leave the logarithm without a positive
  // argument, and one of about four diameters sends y - 0.8 to zero.
  return diameter != 0 &&
         std::isfinite(frictionFactorOf(massFlowReynolds(fluid, diameter), roughness, diameter));
}

ElementResult frictionLoss(const FluidState& fluid, const Element& element) {
  ElementResult result;
  result.diameter = element.diameter;
  result.length = element.length;
  result.reynolds = massFlowReynolds(fluid, element.diameter);
  result.friction = frictionFactorOf(result.reynolds, element.roughness, element.diameter);
  result.kindCoefficient = result.friction;
  // Hydraulic diameter is four times the flow area over the wetted perimeter.
  result.area = element.diameter * element.perimeter / 4;
  result.velocity = meanVelocity(fluid, result.area);
  result.drop = checkedDrop(
      dynamicDrop(fluid, result.friction * element.length / element.diameter, result.velocity));
  return result;
}

}  // namespace kirnov
