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

#include "calc/elements.h"
#include "calc/flow.h"
#include "core/dialogue.h"
#include "core/kinds.h"

namespace kirnov {

namespace {

// Reynolds number that divides laminar from turbulent flow in the fit.
constexpr double kTransitionReynolds = 3000;
constexpr int kFrictionIterations = 9;

}  // namespace

// The factor is the ten-digit value of 1/ln 10 that the fit was made with.
double commonLog(double x) { return std::log(x) * 0.4342944819; }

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

void frictionFactor() {
  Element& element = model.current();
  element.friction = frictionFactorOf(element.reynolds, element.roughness, element.diameter);
}

bool frictionDefinedFor(double roughness, double diameter) {
  // A negative roughness can leave the logarithm without a positive
  // argument, and one of about four diameters sends y - 0.8 to zero.
  return diameter != 0 &&
         std::isfinite(frictionFactorOf(massFlowReynolds(diameter), roughness, diameter));
}

void frictionLossTerm() {
  Element& element = model.current();
  if (!model.recalcOnly) {
    element.elemTag = findKind('A')->tag;
    showSectionTitle(" FRICTION LOSS TERM");
    promptNumberFixed(8, "          AVERAGE ROUGHNESS HEIGHT(in) =          ", 42,
                      element.roughness);
    promptNumberFixed(10, "          SECTION WETTED PERIMETER(in) =            ", 42,
                      element.perimeter, nonZeroNumber);
    promptNumberFixed(12, "          SECTION LENGTH(in) =            ", 32, element.length);
    promptNumberFixed(
        14, "          SECTION HYDRAULIC DIAMETER(in) =         ", 44, element.diameter,
        [&element](double diameter) { return frictionDefinedFor(element.roughness, diameter); });
  }

  element.reynolds = massFlowReynolds(element.diameter);
  frictionFactor();
  element.elemNote = "f=" + formatFixed(element.friction, 7, 5);
  // Hydraulic diameter is four times the flow area over the wetted perimeter.
  element.area = element.diameter * element.perimeter / 4;
  element.velocity = meanVelocity(element.area);
  element.drop = checkedDrop(
      dynamicDrop(element.friction * element.length / element.diameter, element.velocity));
}

}  // namespace kirnov
