// The stopping rule of the flow-rate search: the total drop within 0.01 psi
// of the allowed drop and within 0.1 % of it, whichever is tighter; and the
// search on a friction pipe, whose drop does not follow the square of the
// flow, so that it takes more than one pass.
#include "calculation/flow_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "calculation/pass.h"
#include "model/model.h"

namespace kirnov {
namespace {

TEST(DropMeets, TheTighterOfTheAbsoluteAndTheRelativeBound) {
  struct Case {
    double total, allowed;
    bool meets;
  };
  const Case cases[] = {
      // Above 10 psi the 0.01 psi bound is the tighter.
      {100.0099, 100, true},
      {99.9901, 100, true},
      {100.0101, 100, false},
      // Below 10 psi 0.1 % is: 0.0005 psi of 0.5 psi.
      {0.50049, 0.5, true},
      {0.49951, 0.5, true},
      {0.50051, 0.5, false},
      {0.509, 0.5, false},     // within 0.01 psi, not within 0.1 %
      {0.0073, 0.005, false},  // 46 % high, though within 0.01 psi
      {std::numeric_limits<double>::quiet_NaN(), 1, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(dropMeets(c.total, c.allowed), c.meets) << c.total << " for " << c.allowed;
}

// The pipe of examples/FRICTION.CFG: water at 1 lbm/s drops 0.166 psi in it.
SystemModel frictionPipe() {
  SystemModel s;
  s.viscosity = 5.6e-5;
  s.density = 0.0361;
  s.massFlow = 1;
  s.inletPressure = 100;
  s.elementCount = 1;
  Element& pipe = s.elements[1];
  pipe.kindLetter = 'A';
  pipe.roughness = 0.0018;
  pipe.perimeter = 6.2832;
  pipe.length = 120;
  pipe.diameter = 2;
  calculationPass(s);
  return s;
}

TEST(FlowSearch, SmallAllowedDropsAreMetToATenthOfAPercent) {
  for (const double allowed : {0.005, 0.05, 3.0, 40.0}) {
    const FlowSearchResult result = searchFlowRate(frictionPipe(), allowed);
    ASSERT_EQ(result.outcome, FlowSearchOutcome::met) << allowed;
    EXPECT_LT(std::fabs(result.system.totalDrop - allowed), 0.001 * allowed) << allowed;
    EXPECT_LT(result.passes, kMostSolverPasses);
  }
}

}  // namespace
}  // namespace kirnov
