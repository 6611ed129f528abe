// Kind B, a sharp (mitered) bend of a circular pipe turning by t = 0 to 90
// degrees. Its loss is the pipe's friction factor times a factor of the angle:
//   K = f * M(t),  M(t) = 1.997946 - 0.0486694 t + 0.007474082 t^2
//   dp = K rho V^2 / 2 / gc                  (rho lbm/in^3, V in/s; psid)
// f as for the straight duct (kind A) at Re = 4 mdot / mu / D / pi.
// Worked value: mu 5.6E-5, rho 0.0361, mdot 1, e 0.0018, t 90, D 1 give
// M 58.15776, f 0.028602, K 1.6634 and dp 0.096737 psid.
#include "calc/elements.h"
#include "calc/flow.h"
#include "core/dialogue.h"
#include "core/kinds.h"

namespace kirnov {

double miterPolynomial(double angle) {
  const double quadratic = 0.007474082 * angle * angle;
  const double linear = 0.0486694 * angle;
  return (1.997946 - linear) + quadratic;
}

void miterBendLossTerm() {
  Element& element = model.current();
  if (!model.recalcOnly) {
    element.elemTag = findKind('B')->tag;
    showSectionTitle(" SHARP MITERS BEND LOSS TERM");
    promptNumberFixed(8, "          AVERAGE ROUGHNESS HEIGHT(in) =           ", 42,
                      element.roughness);
    promptNumberFixed(10, "          ANGLE OF BEND (0 - 90 DEG) =             ", 40,
                      element.bendAngle, [](double angle) { return angle >= 0 && angle <= 90; });
    // The answer is read three columns behind the end of this prompt.
    promptNumberFixed(
        12, "          SECTION DIAMETER(in) =         ", 44, element.diameter,
        [&element](double diameter) { return frictionDefinedFor(element.roughness, diameter); });
  }

  element.miterFactor = miterPolynomial(element.bendAngle);
  element.reynolds = massFlowReynolds(element.diameter);
  frictionFactor();
  const double k = element.friction * element.miterFactor;
  element.elemNote = "EFF K=" + formatFixed(k, 4, 2);
  element.length = 0;
  element.area = circularArea(element.diameter);
  element.velocity = meanVelocity(element.area);
  element.drop = checkedDrop(dynamicDrop(k, element.velocity));
}

}  // namespace kirnov
