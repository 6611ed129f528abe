// Filter (G) and valve (H): a component known by its flow coefficient
// instead of its geometry. The user picks one of two flow equations:
//
//   A, mass flow:   massFlow = CdA * sqrt(2 * GC * rho * DP)
//                   DP = (massFlow / CdA)^2 / 2 / GC / rho
//   B, volume flow: Q = Cv * sqrt(DP / SG), Q in US gal/min, SG = rho / 0.03615
//                   with massFlow = rho * Q * 3.8499494 this is
//                   massFlow = F * sqrt(rho * DP), F = Cv * 3.8499494 * sqrt(0.03615)
//                   DP = (massFlow / F)^2 / rho
//
// Units: CdA in^2, Cv gal/min per sqrt(psi), massFlow lbm/s, rho lbm/in^3,
// DP psid. The element has no flow section: diameter, length, area,
// velocity and Reynolds number are 0. Any coefficient but 0 is valid; its
// sign does not matter since the quotient is squared.
// Worked value: Cv = 1, rho = 0.03615 (water), massFlow = 3.8499494 * 0.03615
// (one gallon per minute) gives DP = 1 psid.
//
// The two kinds run one code path on their own equation letter and
// coefficients.
#include <cmath>
#include <limits>

#include "calculation/elements.h"
#include "calculation/flow.h"

namespace kirnov {

namespace {

// Cubic inches per second in one US gallon per minute (231 / 60, as the
// program has always written it).
constexpr double kGpmToCubicInchesPerSecond = 3.8499494;
// Density of water, lbm/in^3: the reference of the specific gravity.
constexpr double kWaterDensity = 0.03615;

// The element has no flow section: diameter, length, area, velocity and
// Reynolds number stay 0. An equation letter other than A or B gives no drop.
ElementResult flowCoefficientLoss(const FluidState& fluid, char equation, double cdA, double cv) {
  ElementResult result;
  const FlowEquation form = flowEquationOf(equation);
  if (form == FlowEquation::volumeFlow) {
    result.kindCoefficient = cv;
    const double ratio = fluid.massFlow / volumeFlowFactor(cv);
    result.drop = checkedDrop(ratio * ratio / fluid.density);
  } else if (form == FlowEquation::massFlow) {
    result.kindCoefficient = cdA;
    const double ratio = fluid.massFlow / cdA;
    result.drop = checkedDrop(ratio * ratio / 2 / GC / fluid.density);
  } else {
    result.drop = std::numeric_limits<double>::quiet_NaN();
  }
  return result;
}

}  // namespace

double volumeFlowFactor(double cv) {
  return cv * kGpmToCubicInchesPerSecond * std::sqrt(kWaterDensity);
}

ElementResult filterLoss(const FluidState& fluid, const Element& element) {
  return flowCoefficientLoss(fluid, element.filterEquation, element.filterCdA, element.filterCv);
}

ElementResult valveLoss(const FluidState& fluid, const Element& element) {
  return flowCoefficientLoss(fluid, element.valveEquation, element.valveCdA, element.valveCv);
}

}  // namespace kirnov
