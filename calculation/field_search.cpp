// The size search brackets before it bisects: the chain is computed at a
// row of values wide in ratio around the file's own, so that the search
// knows whether the field moves the total drop one way only. Bisection
// between two neighbours of that row is sound only then; a field whose
// drop turns over (a bend angle past its fit, an orifice in a pipe of its
// own size) could have two answers, and the search refuses it.
#include "calculation/field_search.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "calculation/fit_ranges.h"
#include "calculation/fits.h"
#include "calculation/pass.h"
#include "model/step_check.h"

namespace kirnov {

namespace {

double fieldValue(const SystemModel& system, const ElementField& target) {
  return system.elements[static_cast<std::size_t>(target.element)].*(target.field->member);
}

// A value the field's rule allows: the search keeps to what the screens
// and the file take.
bool insideFieldRange(const InputField& field, double value) { return keepsTo(field.rule, value); }

double dropWith(SystemModel& work, const ElementField& target, double value, int& passes) {
  setField(work, target, value);
  calculationPass(work);
  ++passes;
  return work.totalDrop;
}

struct GridValue {
  double value;
  double drop;
};

std::vector<GridValue> dropGrid(SystemModel& work, const ElementField& target, double centre,
                                int& passes) {
  std::vector<GridValue> grid;
  const double lowest = centre / kSizeGridSpan;
  const double step = std::pow(kSizeGridSpan * kSizeGridSpan, 1.0 / (kSizeGridValues - 1));
  for (int i = 0; i < kSizeGridValues; ++i) {
    const double value = i == (kSizeGridValues - 1) / 2 ? centre
                         : i == kSizeGridValues - 1     ? centre * kSizeGridSpan
                                                        : lowest * std::pow(step, i);
    if (!insideFieldRange(*target.field, value)) continue;
    const double drop = dropWith(work, target, value, passes);
    if (std::isfinite(drop)) grid.push_back({value, drop});
  }
  return grid;
}

bool strictlyMonotonic(const std::vector<GridValue>& grid) {
  bool rising = true, falling = true;
  for (std::size_t k = 1; k < grid.size(); ++k) {
    rising = rising && grid[k].drop > grid[k - 1].drop;
    falling = falling && grid[k].drop < grid[k - 1].drop;
  }
  return rising || falling;
}

// What a sweep point's warnings need of the chain computed there: its
// lowest static pressure and which friction elements are turbulent.
void noteState(const SystemModel& system, SweepPoint& point) {
  point.lowestPressure = system.inletPressure;
  const int count = std::clamp<int>(system.elementCount, 0, kMaxElements);
  for (int e = 1; e <= count; ++e) {
    const Element& element = system.elements[static_cast<std::size_t>(e)];
    // An undefined pressure leaves the lowest undefined too.
    if (std::isnan(element.result.pressure) || std::isnan(point.lowestPressure))
      point.lowestPressure = std::numeric_limits<double>::quiet_NaN();
    else
      point.lowestPressure = std::min(point.lowestPressure, element.result.pressure);
    const ElementKind* kind = findKind(element.elemType);
    if (kind && kind->results.friction && element.result.reynolds > kTransitionReynolds)
      point.turbulentFriction |= std::uint64_t{1} << (e - 1);
  }
  point.outsideFits = fitWarnings(system).size();
}

}  // namespace

void setField(SystemModel& system, const ElementField& target, double value) {
  Element& element = system.elements[static_cast<std::size_t>(target.element)];
  element.*(target.field->member) = value;
}

SizeSearchResult searchFieldValue(const SystemModel& system, const ElementField& target,
                                  double allowedDrop) {
  SizeSearchResult result;
  result.system = system;
  SystemModel& work = result.system;
  const double centre = fieldValue(system, target);
  if (!(centre > 0) || !std::isfinite(centre)) {
    result.outcome = SizeOutcome::zeroValue;
    return result;
  }
  const std::vector<GridValue> grid = dropGrid(work, target, centre, result.passes);
  if (grid.size() < 2) {
    result.outcome = SizeOutcome::elementUndefined;
    return result;
  }
  result.lowestValue = grid.front().value;
  result.highestValue = grid.back().value;
  const auto [least, most] =
      std::minmax_element(grid.begin(), grid.end(),
                          [](const GridValue& a, const GridValue& b) { return a.drop < b.drop; });
  result.lowestDrop = least->drop;
  result.highestDrop = most->drop;
  if (!strictlyMonotonic(grid)) {
    result.outcome = SizeOutcome::notMonotonic;
    return result;
  }
  std::size_t k = 0;
  while (k + 1 < grid.size() && (grid[k].drop - allowedDrop) * (grid[k + 1].drop - allowedDrop) > 0)
    ++k;
  if (k + 1 == grid.size()) {
    result.outcome = SizeOutcome::outOfRange;
    return result;
  }
  // Bisection in ratio between the two neighbours; the drop's side of the
  // allowed drop tells which half keeps the answer.
  double low = grid[k].value, high = grid[k + 1].value;
  const bool lowBelow = grid[k].drop < allowedDrop;
  for (int bisections = 0; bisections < kMostSolverPasses; ++bisections) {
    const double middle = std::sqrt(low * high);
    if (!(middle > low && middle < high)) break;
    const double drop = dropWith(work, target, middle, result.passes);
    if (std::isnan(drop)) {
      result.outcome = SizeOutcome::elementUndefined;
      return result;
    }
    if (dropMeets(drop, allowedDrop)) {
      result.outcome = SizeOutcome::met;
      result.value = middle;
      return result;
    }
    ((drop < allowedDrop) == lowBelow ? low : high) = middle;
  }
  // The grid's own neighbours may meet the drop where bisection found none.
  for (const double value : {grid[k].value, grid[k + 1].value}) {
    if (dropMeets(dropWith(work, target, value, result.passes), allowedDrop)) {
      result.outcome = SizeOutcome::met;
      result.value = value;
      return result;
    }
  }
  result.outcome = SizeOutcome::notMet;
  return result;
}

std::vector<SweepPoint> sweepField(const SystemModel& system, const ElementField& target,
                                   const std::vector<double>& values, const double* allowedDrop) {
  std::vector<SweepPoint> points;
  points.reserve(values.size());
  SystemModel work = system;
  for (const double value : values) {
    checkBetweenSteps();
    SweepPoint point;
    point.value = value;
    work.massFlow = system.massFlow;
    setField(work, target, value);
    calculationPass(work);
    point.massFlow = work.massFlow;
    point.totalDrop = work.totalDrop;
    if (allowedDrop) {
      FlowSearchResult search = searchFlowRate(work, *allowedDrop);
      point.outcome = search.outcome;
      if (search.outcome == FlowSearchOutcome::met) {
        point.massFlow = search.system.massFlow;
        point.totalDrop = search.system.totalDrop;
        noteState(search.system, point);
      }
    } else {
      noteState(work, point);
    }
    points.push_back(point);
  }
  return points;
}

}  // namespace kirnov
