// A pump's curve and the point where it meets the system: the flow at which
// the pressure rise the pump gives equals the chain's total drop plus a
// constant static lift.
#pragma once

#include <limits>
#include <optional>
#include <vector>

#include "model/model.h"

namespace kirnov {

struct PumpPoint {
  double massFlow = 0;  // lbm/s
  double rise = 0;      // psid
};

// The pump's rise between its points: a monotone piecewise cubic with the
// harmonic-mean slopes of Fritsch and Butland (as PCHIP computes it), which
// passes through every point, keeps the curve rising or falling wherever
// the points do, and never overshoots between two of them, as an ordinary
// spline would on a flat shut-off stretch. The points' flows must rise
// strictly; at least two points.
class PumpCurve {
 public:
  explicit PumpCurve(std::vector<PumpPoint> points);
  double riseAt(double massFlow) const;  // within the points' flows
  // The first step (from point k to point k + 1) over which the cubic's
  // terms overflow a double, so that its rise there cannot be computed;
  // none when every step can be.
  std::optional<std::size_t> stepBeyondNumbers() const;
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
  beyondNumbers,  // the pump's curve cannot be computed in doubles (stepBeyondNumbers)
};

// A flow at which the pump's rise meets the system's required pressure.
struct PumpCrossing {
  double massFlow = 0;  // lbm/s
  double rise = 0;      // psid
};

struct OperatingPoint {
  OperatingOutcome outcome = OperatingOutcome::notMet;
  int passes = 0;
  double rise = 0;     // psid, the pump's at the flow found
  SystemModel system;  // met: computed at the flow found
  // Every crossing found within the pump's flows, lowest first; met: the
  // first is the point found.
  std::vector<PumpCrossing> crossings;
  // The lowest flow searched at which the chain could not be computed,
  // where that flow lies above the point found: no crossing above it is
  // known. NaN when every flow searched was computed.
  double undefinedFrom = std::numeric_limits<double>::quiet_NaN();
};

// The flow where the pump's rise equals the total drop plus staticLift
// (psid), searched between the pump's lowest and highest flows on a copy
// of the system. Where they meet at several flows, the point is the lowest:
// a pump whose rise exceeds what the system needs at its lowest flow
// speeds the flow up until the two first meet, and the flow settles there.
OperatingPoint findOperatingPoint(const SystemModel& system, const PumpCurve& pump,
                                  double staticLift);

}  // namespace kirnov
