// Flow quantities that most element kinds share.
#pragma once

#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "core/console.h"
#include "core/format.h"
#include "core/model.h"

namespace kirnov {

// Area of a circular section, with the program's pi, evaluated left to right.
inline double circularArea(double diameter) { return diameter * diameter * PI / 4; }

// Reynolds number of a circular duct from the mass flow (kinds A and B):
// 4 * mdot / mu / D / pi, from the left.
inline double massFlowReynolds(double diameter) {
  return 4 * model.massFlow / model.viscosity / diameter / PI;
}

// Mean velocity through an area at the system's mass flow.
inline double meanVelocity(double area) { return model.massFlow / model.density / area; }

// Reynolds number of a circular section.
inline double circularReynolds(double velocity, double diameter) {
  return model.density * velocity * diameter / model.viscosity;
}

// Drop of K dynamic pressures, psid: K * rho * V * V / 2 / GC, from the left.
inline double dynamicDrop(double k, double velocity) {
  return k * model.density * velocity * velocity / 2 / GC;
}

// A drop that came out infinite or not-a-number is stored as not-a-number:
// the element could not be computed, and the results say so.
inline double checkedDrop(double drop) {
  return std::isfinite(drop) ? drop : std::numeric_limits<double>::quiet_NaN();
}

// The circular section of the element's diameter carrying a loss of k
// dynamic pressures: its area, mean velocity, Reynolds number and drop.
inline void circularSectionLoss(Element& element, double k) {
  element.area = circularArea(element.diameter);
  element.velocity = meanVelocity(element.area);
  element.reynolds = circularReynolds(element.velocity, element.diameter);
  element.drop = checkedDrop(dynamicDrop(k, element.velocity));
}

// The results note of a loss coefficient: "K=" and k with two decimals.
inline std::string lossNote(double k) { return "K=" + formatFixed(k, 4, 2); }

// Head of every element input screen: the screen cleared, line 5 empty, on
// line 6 "        SECTION #", the element number in 2 columns and the kind's
// own words, then the empty line 7.
inline void showSectionTitle(std::string_view kindWords) {
  clearScreen();
  moveCursor(10, 5);
  writeLineEnd();
  writeText("        SECTION #");
  writeText(formatInteger(model.elemIndex, 2));
  writeText(kindWords);
  writeLineEnd();
  writeLineEnd();
}

// Input screens refuse a zero where the element's formula divides by it.
inline bool nonZeroNumber(double value) { return value != 0; }

}  // namespace kirnov
