// The stopping rule of the flow-rate search: the total drop within 0.01 psi
// of the allowed drop and within 0.1 % of it, whichever is tighter.
#include "calc/flow_search.h"

#include <gtest/gtest.h>

#include <limits>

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
      {0.509, 0.5, false},  // within 0.01 psi, not within 0.1 %
      {std::numeric_limits<double>::quiet_NaN(), 1, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(dropMeets(c.total, c.allowed), c.meets) << c.total << " for " << c.allowed;
}

}  // namespace
}  // namespace kirnov
