// Whole chains computed by the calculation library alone: the worked water
// line of examples/MIXED.CFG and the chain of every kind's worked case. This
// executable links no console.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "calculation/pass.h"
#include "model/model.h"
#include "worked_systems.h"

namespace kirnov {
namespace {

using worked::agrees;
using worked::sameBits;

TEST(WorkedChain, WaterLineGivesItsWorkedValues) {
  SystemModel line = worked::workedWaterSystem();
  calculationPass(line);
  for (const worked::WorkedValue& w : worked::workedWaterValues()) {
    SCOPED_TRACE("element " + std::to_string(w.element));
    EXPECT_TRUE(agrees(line.elements[static_cast<std::size_t>(w.element)].result.*w.field, w.shown))
        << w.name;
  }
  EXPECT_TRUE(agrees(line.totalDrop, worked::kWorkedWaterTotal)) << "total drop";
  EXPECT_TRUE(agrees(line.elements[12].result.pressure, worked::kWorkedWaterLastPressure))
      << "pressure behind the last element";
}

TEST(WorkedChain, EveryKindGivesTheDropOfItsWorkedCase) {
  SystemModel chain = worked::waterSystem(worked::everyKindChain());
  calculationPass(chain);
  for (std::size_t i = 1; i <= std::size(worked::kEveryKindDrops); ++i)
    EXPECT_TRUE(agrees(chain.elements[i].result.drop, worked::kEveryKindDrops[i - 1]))
        << "kind " << chain.elements[i].kindLetter;
  EXPECT_TRUE(agrees(chain.totalDrop, worked::kEveryKindTotal));
}

// The elements do not depend on one another: a chain computed in reverse
// order gives every element the same values, and only the order of the
// additions in the total differs, which the worked total (1.490805305038,
// the line's drops added in 40-digit arithmetic) does not see.
TEST(WorkedChain, ElementsDoNotDependOnTheirNeighbours) {
  SystemModel line = worked::workedWaterSystem();
  SystemModel reversed = line;
  for (int i = 1; i <= 12; ++i)
    reversed.elements[static_cast<std::size_t>(i)] =
        line.elements[static_cast<std::size_t>(13 - i)];
  calculationPass(line);
  calculationPass(reversed);
  for (int i = 1; i <= 12; ++i) {
    const Element& forward = line.elements[static_cast<std::size_t>(i)];
    const Element& backward = reversed.elements[static_cast<std::size_t>(13 - i)];
    EXPECT_TRUE(sameBits(forward.result.drop, backward.result.drop)) << i;
    EXPECT_TRUE(sameBits(forward.result.kindCoefficient, backward.result.kindCoefficient)) << i;
  }
  EXPECT_TRUE(agrees(line.totalDrop, "1.490805305038"));
  EXPECT_TRUE(agrees(reversed.totalDrop, "1.490805305038"));
}

}  // namespace
}  // namespace kirnov
