// The operating point is bracketed first: the pump's rise less the system's
// required pressure is worked out at each of the pump's own flows, and the
// first step across which it changes sign holds the point. Bisection of
// that step then keeps the bracket whatever the system's curve does inside
// it (a friction element's laminar-turbulent jump included), and stops by
// the program's own rule for a drop met.
#include "calculation/pump_curve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "calculation/flow_search.h"
#include "calculation/pass.h"

namespace kirnov {

namespace {

// Fritsch-Carlson: the harmonic-type mean of the neighbouring secants at an
// inner point, 0 where they differ in sign; the end slopes by the
// three-point formula, limited so that they keep the end secant's sign and
// stay within three times it.
std::vector<double> monotoneSlopes(const std::vector<PumpPoint>& p) {
  const std::size_t n = p.size();
  std::vector<double> h(n - 1), secant(n - 1), slope(n, 0);
  for (std::size_t k = 0; k + 1 < n; ++k) {
    h[k] = p[k + 1].massFlow - p[k].massFlow;
    secant[k] = (p[k + 1].rise - p[k].rise) / h[k];
  }
  if (n == 2) return {secant[0], secant[0]};
  for (std::size_t k = 1; k + 1 < n; ++k) {
    if (secant[k - 1] * secant[k] <= 0) continue;
    const double w1 = 2 * h[k] + h[k - 1], w2 = h[k] + 2 * h[k - 1];
    slope[k] = (w1 + w2) / (w1 / secant[k - 1] + w2 / secant[k]);
  }
  const auto endSlope = [](double h0, double h1, double s0, double s1) {
    double d = ((2 * h0 + h1) * s0 - h0 * s1) / (h0 + h1);
    if (d * s0 <= 0) return 0.0;
    if (s0 * s1 <= 0 && std::fabs(d) > 3 * std::fabs(s0)) d = 3 * s0;
    return d;
  };
  slope[0] = endSlope(h[0], h[1], secant[0], secant[1]);
  slope[n - 1] = endSlope(h[n - 2], h[n - 3], secant[n - 2], secant[n - 3]);
  return slope;
}

// The pump's rise less the system's required pressure at a flow, the
// system computed there. At no flow nothing drops (a pump curve starts at
// its shut-off head, where the formulas of the elements divide by the flow).
double surplusAt(SystemModel& work, const PumpCurve& pump, double staticLift, double flow,
                 int& passes) {
  if (flow <= 0) return pump.riseAt(flow) - staticLift;
  work.massFlow = flow;
  calculationPass(work);
  ++passes;
  return pump.riseAt(flow) - (work.totalDrop + staticLift);
}

bool meets(const SystemModel& work, const PumpCurve& pump, double staticLift) {
  const double rise = pump.riseAt(work.massFlow);
  return rise > 0 && dropMeets(work.totalDrop + staticLift, rise);
}

}  // namespace

PumpCurve::PumpCurve(std::vector<PumpPoint> points) : points_(std::move(points)) {
  if (points_.size() < 2) throw std::invalid_argument("a pump curve needs two points");
  slopes_ = monotoneSlopes(points_);
}

double PumpCurve::riseAt(double massFlow) const {
  const auto upper =
      std::upper_bound(points_.begin() + 1, points_.end() - 1, massFlow,
                       [](double flow, const PumpPoint& point) { return flow < point.massFlow; });
  const std::size_t k = static_cast<std::size_t>(upper - points_.begin()) - 1;
  const PumpPoint& a = points_[k];
  const PumpPoint& b = points_[k + 1];
  const double h = b.massFlow - a.massFlow;
  const double t = (massFlow - a.massFlow) / h;
  const double t2 = t * t, t3 = t2 * t;
  return (2 * t3 - 3 * t2 + 1) * a.rise + (t3 - 2 * t2 + t) * h * slopes_[k] +
         (-2 * t3 + 3 * t2) * b.rise + (t3 - t2) * h * slopes_[k + 1];
}

OperatingPoint findOperatingPoint(const SystemModel& system, const PumpCurve& pump,
                                  double staticLift) {
  OperatingPoint result;
  result.system = system;
  SystemModel& work = result.system;
  if (work.elementCount == 0) {
    result.outcome = OperatingOutcome::noElements;
    return result;
  }
  double low = 0, high = 0;
  bool bracketed = false;
  for (std::size_t k = 0; k < pump.points().size(); ++k) {
    const double flow = pump.points()[k].massFlow;
    const double surplus = surplusAt(work, pump, staticLift, flow, result.passes);
    if (std::isnan(surplus)) {
      result.outcome = OperatingOutcome::elementUndefined;
      return result;
    }
    if (k == 0 && surplus < 0) {
      result.outcome = OperatingOutcome::belowLowestFlow;
      return result;
    }
    if (surplus <= 0 || meets(work, pump, staticLift)) {
      high = flow;
      bracketed = true;
      break;
    }
    low = flow;
  }
  if (!bracketed) {
    result.outcome = OperatingOutcome::aboveHighestFlow;
    return result;
  }
  while (!meets(work, pump, staticLift)) {
    if (result.passes >= kMostSolverPasses) {
      result.outcome = OperatingOutcome::notMet;
      return result;
    }
    const double middle = low + (high - low) / 2;
    if (middle <= low || middle >= high) {
      result.outcome = OperatingOutcome::notMet;
      return result;
    }
    const double surplus = surplusAt(work, pump, staticLift, middle, result.passes);
    if (std::isnan(surplus)) {
      result.outcome = OperatingOutcome::elementUndefined;
      return result;
    }
    (surplus > 0 ? low : high) = middle;
  }
  result.outcome = OperatingOutcome::met;
  result.rise = pump.riseAt(work.massFlow);
  return result;
}

}  // namespace kirnov
