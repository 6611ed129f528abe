// The operating point is bracketed first: the pump's rise less the system's
// required pressure is worked out at each of the pump's own flows and at
// flows evenly between them, and every step across which it changes sign
// holds a crossing. Bisection of that step then keeps the bracket whatever
// the system's curve does inside it (a friction element's laminar-turbulent
// jump included), and stops by the program's own rule for a drop met. A
// step between two of the pump's points whose flows between show one change
// of sign is bisected whole, from the pump's points; only a step that shows
// more is bisected between the flows inside it that bracket each change.
#include "calculation/pump_curve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "calculation/flow_search.h"
#include "calculation/pass.h"

namespace kirnov {

namespace {

// Fritsch and Butland: at an inner point the harmonic mean of the
// neighbouring secants, weighted by the steps (2h1 + h0 and h1 + 2h0), 0
// where they differ in sign or one is 0; the end slopes by the three-point
// formula, limited so that they keep the end secant's sign and stay within
// three times it. Those are PCHIP's slopes.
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

// Flows searched between two neighbouring points of the pump, besides the
// points themselves: a step of the pump where the system's curve crosses
// it twice shows it at these.
constexpr int kStepsBetweenPoints = 8;

// The pump's rise less the system's required pressure at a flow, and
// whether the two meet there, the system computed at the flow. At no flow
// nothing drops (a pump curve starts at its shut-off head, where the
// formulas of the elements divide by the flow), and there is no operating
// point: the flow is 0.
struct Sample {
  double flow = 0;
  double surplus = 0;  // NaN where the chain cannot be computed
  bool meets = false;
};

Sample sampleAt(SystemModel& work, const PumpCurve& pump, double staticLift, double flow,
                int& passes) {
  const double rise = pump.riseAt(flow);
  if (flow <= 0) return {flow, rise - staticLift, false};
  work.massFlow = flow;
  calculationPass(work);
  ++passes;
  const double required = work.totalDrop + staticLift;
  return {flow, rise - required, rise > 0 && dropMeets(required, rise)};
}

bool positive(const Sample& sample) { return sample.surplus > 0; }

// What a step between two samples holds.
enum class StepFinding { nothing, crossing, jump, undefined };

// The search over the pump's flows: the crossings found so far, the system
// at the lowest of them, and what was met below it.
class CrossingSearch {
 public:
  CrossingSearch(const SystemModel& system, const PumpCurve& pump, double staticLift,
                 OperatingPoint& result)
      : work_(system), pump_(pump), staticLift_(staticLift), result_(result) {}

  // The sample at a flow; the lowest flow at which the chain cannot be
  // computed is noted, and the search goes no higher.
  Sample sample(double flow) {
    const Sample at = sampleAt(work_, pump_, staticLift_, flow, result_.passes);
    if (std::isnan(at.surplus) && !(result_.undefinedFrom <= flow)) result_.undefinedFrom = flow;
    return at;
  }

  bool undefined() const { return !std::isnan(result_.undefinedFrom); }

  // The step from one sample to the next: a crossing at the later one
  // (unless the earlier one is itself a crossing, of the same meeting), or
  // one bisected between them where their surpluses differ in sign.
  StepFinding step(const Sample& from, const Sample& to) {
    if (to.meets) {
      if (from.meets) return StepFinding::nothing;
      keep(to, false);
      return StepFinding::crossing;
    }
    if (from.meets || positive(from) == positive(to)) return StepFinding::nothing;
    Sample found;
    const StepFinding finding = bisect(from, to, found);
    if (finding == StepFinding::crossing) keep(found, true);
    if (finding == StepFinding::jump && result_.crossings.empty()) jumpBelow_ = true;
    return finding;
  }

  // The first sample that meets, before any step.
  void startAt(const Sample& first) {
    if (first.meets) keep(first, true);
  }

  bool jumpBelow() const { return jumpBelow_; }

 private:
  // The flow inside (low, high), whose surpluses differ in sign, where the
  // rise meets the required pressure, by bisection; work_ is left at it.
  StepFinding bisect(Sample low, Sample high, Sample& found) {
    for (int bisections = 0; bisections < kMostSolverPasses; ++bisections) {
      const double middle = low.flow + (high.flow - low.flow) / 2;
      if (middle <= low.flow || middle >= high.flow) return StepFinding::jump;
      const Sample at = sample(middle);
      if (std::isnan(at.surplus)) return StepFinding::undefined;
      if (at.meets) {
        found = at;
        return StepFinding::crossing;
      }
      (positive(at) == positive(low) ? low : high) = at;
    }
    return StepFinding::jump;
  }

  // A crossing; the lowest is the point, whose system is kept (work_ is at
  // it when it was just bisected, else computed at it once more).
  void keep(const Sample& crossing, bool workAtIt) {
    if (result_.crossings.empty() && !jumpBelow_) {
      if (!workAtIt) sample(crossing.flow);
      result_.system = work_;
    }
    result_.crossings.push_back({crossing.flow, pump_.riseAt(crossing.flow)});
  }

  SystemModel work_;
  const PumpCurve& pump_;
  double staticLift_;
  OperatingPoint& result_;
  bool jumpBelow_ = false;
};

// The samples of the pump's step from point k to point k + 1, both
// included; the first is known already.
std::vector<Sample> stepSamples(CrossingSearch& search, const PumpCurve& pump, std::size_t k,
                                const Sample& first) {
  const double from = pump.points()[k].massFlow, to = pump.points()[k + 1].massFlow;
  std::vector<Sample> samples = {first};
  for (int i = 1; i < kStepsBetweenPoints; ++i) {
    samples.push_back(
        search.sample(std::lerp(from, to, static_cast<double>(i) / kStepsBetweenPoints)));
    if (std::isnan(samples.back().surplus)) return samples;
  }
  samples.push_back(search.sample(to));
  return samples;
}

int signChanges(const std::vector<Sample>& samples) {
  int changes = 0;
  for (std::size_t i = 1; i < samples.size(); ++i)
    changes += positive(samples[i]) != positive(samples[i - 1]) ? 1 : 0;
  return changes;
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

std::optional<std::size_t> PumpCurve::stepBeyondNumbers() const {
  for (std::size_t k = 0; k + 1 < points_.size(); ++k) {
    const PumpPoint& a = points_[k];
    const PumpPoint& b = points_[k + 1];
    const double h = b.massFlow - a.massFlow;
    // Every partial sum of riseAt's four terms is at most this in size:
    // the ends' rises are weighted by factors that add up to 1, the slopes
    // by factors of at most 4/27.
    const double bound = std::max(std::fabs(a.rise), std::fabs(b.rise)) +
                         4.0 / 27 * (std::fabs(h * slopes_[k]) + std::fabs(h * slopes_[k + 1]));
    if (!std::isfinite(h) || !std::isfinite(bound)) return k;
  }
  return std::nullopt;
}

OperatingPoint findOperatingPoint(const SystemModel& system, const PumpCurve& pump,
                                  double staticLift) {
  OperatingPoint result;
  result.system = system;
  if (pump.stepBeyondNumbers()) {
    result.outcome = OperatingOutcome::beyondNumbers;
    return result;
  }
  if (system.elementCount == 0) {
    result.outcome = OperatingOutcome::noElements;
    return result;
  }
  CrossingSearch search(system, pump, staticLift, result);
  Sample last = search.sample(pump.lowestFlow());
  if (search.undefined()) {
    result.outcome = OperatingOutcome::elementUndefined;
    return result;
  }
  // Weaker than the system at its lowest flow, the pump moves no flow up
  // to the crossings there may be above it; they are still listed.
  const bool weak = last.surplus < 0 || (last.surplus <= 0 && !last.meets);
  if (weak) last.meets = false;
  search.startAt(last);
  for (std::size_t k = 0; k + 1 < pump.points().size() && !search.undefined(); ++k) {
    const std::vector<Sample> samples = stepSamples(search, pump, k, last);
    if (!search.undefined() && signChanges(samples) <= 1) {
      search.step(samples.front(), samples.back());
    } else {
      for (std::size_t i = 1; i < samples.size() && !std::isnan(samples[i].surplus); ++i)
        if (search.step(samples[i - 1], samples[i]) == StepFinding::undefined) break;
    }
    last = samples.back();
  }
  if (weak) {
    result.outcome = OperatingOutcome::belowLowestFlow;
  } else if (search.jumpBelow()) {
    result.outcome = OperatingOutcome::notMet;
  } else if (!result.crossings.empty()) {
    result.outcome = OperatingOutcome::met;
    result.rise = result.crossings.front().rise;
  } else if (search.undefined()) {
    result.outcome = OperatingOutcome::elementUndefined;
  } else {
    result.outcome = OperatingOutcome::aboveHighestFlow;
  }
  return result;
}

}  // namespace kirnov
