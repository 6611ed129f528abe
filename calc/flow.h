// Flow quantities that most element kinds share.
#pragma once

#include <cmath>
#include <limits>

#include "core/model.h"

namespace kirnov {

// Area of a circular section, with the program's pi, evaluated left to right.
inline double circularArea(double diameter) { return diameter * diameter * PI / 4; }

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

}  // namespace kirnov
