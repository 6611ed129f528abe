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
#include "calc/elements.h"
#include "calc/flow.h"
#include "core/console.h"
#include "core/dialogue.h"
#include "core/kinds.h"
#include "core/model.h"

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

void askDiameters(Element& element) {
  showSectionTitle(" ORIFICE LOSS TERM");
  moveCursor(1, 7);
  writeText("        0.7 > (ORIFICE DIA / PIPE DIA) > 0.3");
  // Both ends of the range are taken, although the screen shows strict signs.
  for (;;) {
    promptNumberFixed(8, "        ORIFICE DIAMETER (IN) =             ", 33,
                      element.orificeDiameter);
    // A pipe diameter of 0 would leave the ratio undefined: asked again.
    promptNumberFixed(9, "        PIPE DIAMETER (IN) =             ", 33, element.pipeDiameter,
                      nonZeroNumber);
    if (orificeRatioInRange(element.orificeDiameter / element.pipeDiameter)) return;
  }
}

}  // namespace

bool orificeRatioInRange(double ratio) {
  return ratio >= kSmallestRatio * (1 - kRatioRoom) && ratio <= kLargestRatio * (1 + kRatioRoom);
}

void orificeLossTerm() {
  Element& element = model.current();
  if (!model.recalcOnly) {
    element.elemTag = findKind('I')->tag;
    askDiameters(element);
  }

  element.elemNote = "CD=0.65";
  element.diameter = element.orificeDiameter;
  element.length = 0;
  element.area = circularArea(element.orificeDiameter);
  element.velocity = meanVelocity(element.area);
  element.reynolds = 0;
  const double ratio = model.massFlow / (kDischargeCoefficient * element.area);
  element.drop = checkedDrop(ratio * ratio / 2 / GC / model.density);
}

}  // namespace kirnov
