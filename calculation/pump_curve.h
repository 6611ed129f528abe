// A pump's curve and the point where it meets the system: the flow at which
// the pressure rise the pump gives equals the chain's total drop plus a
// constant static lift.
#pragma once

#include <vector>

#include "model/model.h"

namespace kirnov {

struct PumpPoint {
  double massFlow = 0;  // lbm/s
  double rise = 0;      // psid
};

// The pump's rise between its points: a monotone cubic (Fritsch and
// Carlson), which passes through every point, keeps the curve rising or
// falling wherever the points do, and never overshoots between two of them,
// as an ordinary spline would on a flat shut-off stretch. The points' flows
// must rise strictly; at least two points.
class PumpCurve {
 public:
  explicit PumpCurve(std::vector<PumpPoint> points);
  double riseAt(double massFlow) const;  // within the points' flows
  double lowestFlow() const { return points_.front().massFlow; }
  double highestFlow() const { return points_.back().massFlow; }
  const std::vector<PumpPoint>& points() const { return points_; }

 private:
  std::vector<PumpPoint> points_;
  std::vector<double> slopes_;  // d rise / d flow at each point
};

enum class OperatingOutcome {
  met,               // the rise meets the required pressure (dropMeets)
  belowLowestFlow,   // the system needs more than the pump gives even at its lowest flow
  aboveHighestFlow,  // the pump gives more than the system needs even at its highest flow
  notMet,            // the required pressure jumps across the pump's rise
  noElements,
  elementUndefined,
};

struct OperatingPoint {
  OperatingOutcome outcome = OperatingOutcome::notMet;
  int passes = 0;
  double rise = 0;     // psid, the pump's at the flow found
  SystemModel system;  // met: computed at the flow found
};

// The flow where the pump's rise equals the total drop plus staticLift
// (psid), searched between the pump's lowest and highest flows on a copy
// of the system.
OperatingPoint findOperatingPoint(const SystemModel& system, const PumpCurve& pump,
                                  double staticLift);

}  // namespace kirnov
