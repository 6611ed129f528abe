// The flow-rate search's stopping rule and the search on a friction pipe,
// whose drop does not follow the square of the flow, so that it takes more
// than one pass.
#include "calc/flow_search.h"

#include <gtest/gtest.h>

#include <cmath>

#include "calc/pass.h"
#include "core/model.h"

namespace kirnov {
namespace {

TEST(FlowSearch, StopsWithinTheTighterOfTheAbsoluteAndRelativeBounds) {
  struct Case {
    double total;
    double allowed;
    bool meets;
  };
  const Case cases[] = {
      {100.009, 100, true},    // 0.01 psi is the tighter bound above 10 psi
      {100.011, 100, false},   // 0.1 % would allow 0.1 psi
      {99.991, 100, true},     // either side
      {1.0009, 1, true},       // 0.1 % of 1 psi is 0.001 psi
      {1.0011, 1, false},      // within 0.01 psi, not within 0.1 %
      {0.0073, 0.005, false},  // 46 % high, though within 0.01 psi
      {0.0050049, 0.005, true},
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
  pipe.elemType = 'A';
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
