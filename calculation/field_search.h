// One input of one element, changed: the value at which the chain has a
// given total drop (a size to find), and the total drop or the flow at a
// row of values (a sweep).
#pragma once

#include <cstdint>
#include <vector>

#include "calculation/flow_search.h"
#include "calculation/kinds.h"
#include "model/model.h"

namespace kirnov {

// An input field of one element of a chain.
struct ElementField {
  int element = 0;  // 1..elementCount
  const InputField* field = nullptr;
};

// The system with the field set to the value.
void setField(SystemModel& system, const ElementField& target, double value);

// The size search looks at kSizeGridValues values spaced evenly in ratio
// from 1/kSizeGridSpan to kSizeGridSpan times the file's value, those that
// keep to the field's rule.
inline constexpr int kSizeGridValues = 41;
inline constexpr double kSizeGridSpan = 4;

enum class SizeOutcome {
  met,               // the total drop meets the allowed drop (dropMeets)
  notMonotonic,      // the total drop does not rise or fall steadily over the searched values
  outOfRange,        // no searched value gives a drop on both sides of the allowed one
  notMet,            // the drop jumps across the allowed drop
  zeroValue,         // the file's value is 0 or below: no range of ratios around it
  elementUndefined,  // no searched value gives a computable chain
};

struct SizeSearchResult {
  SizeOutcome outcome = SizeOutcome::notMet;
  int passes = 0;
  double value = 0;        // met: the field's value found
  double lowestValue = 0;  // the searched interval
  double highestValue = 0;
  double lowestDrop = 0;  // the total drops seen over it
  double highestDrop = 0;
  SystemModel system;  // met: computed with the value found
};

SizeSearchResult searchFieldValue(const SystemModel& system, const ElementField& target,
                                  double allowedDrop);

// A sweep point: the total drop with the field at the value, at the
// system's flow; or with an allowed drop, the flow search's outcome there.
struct SweepPoint {
  double value = 0;
  double massFlow = 0;   // lbm/s: the system's, or the flow found
  double totalDrop = 0;  // psid; NaN where an element cannot be computed
  FlowSearchOutcome outcome = FlowSearchOutcome::met;
  double lowestPressure = 0;  // psia, the lowest static pressure behind an element
  // Bit e-1 set: element e is a friction element in turbulent flow. Two
  // neighbouring values that differ here hold a laminar-turbulent jump.
  std::uint64_t turbulentFriction = 0;
  std::size_t outsideFits = 0;  // results outside the range of their fit (fitWarnings)
};

// Each value computed as a run with the field set by hand would compute
// it: every element afresh at the system's own flow, and the flow search,
// with an allowed drop, started from there.
std::vector<SweepPoint> sweepField(const SystemModel& system, const ElementField& target,
                                   const std::vector<double>& values, const double* allowedDrop);

}  // namespace kirnov
