// The benchmarks' yardstick (bench/bare_pass.cpp) against the library: the
// bare pass gives every drop, pressure and total of the program's pass, and
// the bare flow search the program's flow in as many passes. A yardstick
// that computed something else would time nothing worth comparing; checked
// here on every build, so that a bare formula that strays from the
// library's is found at once. A kind added to the table later is in neither
// of the timed chains and need not be written in the yardstick.
#include "bench/bare_pass.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <string>

#include "bench/chains.h"
#include "calculation/flow_search.h"
#include "calculation/kinds.h"
#include "calculation/pass.h"
#include "model/model.h"

namespace kirnov::bench {
namespace {

struct ChainCase {
  const char* name;
  SystemModel (*make)();
};

SystemModel mixed() { return mixedChain40(); }
SystemModel pipes() { return pipeChain40(); }
SystemModel smoothLongPipes() { return pipeChain40(0.0001, 2500); }

const ChainCase kChains[] = {
    {"the yardstick's kinds in turn", mixed},
    {"pipe sections", pipes},
    {"smooth long pipes", smoothLongPipes},
};

TEST(BarePass, GivesTheLibrarysDropsAndPressures) {
  for (const ChainCase& c : kChains) {
    SCOPED_TRACE(c.name);
    SystemModel system = c.make();
    BareChain chain = bareChainOf(system);
    calculationPass(system);
    barePass(chain);
    ASSERT_EQ(chain.count, system.elementCount);
    for (int i = 0; i < chain.count; ++i) {
      const ElementResult& result = system.elements[static_cast<std::size_t>(i + 1)].result;
      SCOPED_TRACE("element " + std::to_string(i + 1) + " of kind " + chain.inputs[i].kind);
      EXPECT_TRUE(sameTo12Digits(chain.results[i].drop, result.drop))
          << chain.results[i].drop << " against " << result.drop;
      EXPECT_TRUE(sameTo12Digits(chain.results[i].pressure, result.pressure))
          << chain.results[i].pressure << " against " << result.pressure;
    }
    EXPECT_TRUE(sameTo12Digits(chain.totalDrop, system.totalDrop))
        << chain.totalDrop << " against " << system.totalDrop;
  }
}

// The mixed chain holds each kind the yardstick writes out, and each of
// them is a kind of the table (a kind of the table it does not write out is
// timed in neither pass).
TEST(BarePass, TheMixedChainHoldsEveryKindOfTheYardstick) {
  const SystemModel system = mixedChain40();
  std::set<char> letters;
  for (int i = 1; i <= system.elementCount; ++i)
    letters.insert(system.elements[static_cast<std::size_t>(i)].kindLetter);
  const std::string bare = kBareKinds;
  EXPECT_EQ(letters, std::set<char>(bare.begin(), bare.end()));
  for (const char letter : bare) EXPECT_NE(findKind(letter), nullptr) << letter;
}

TEST(BareFlowSearch, FindsTheLibrarysFlowInAsManyPasses) {
  for (const double allowedDrop : {1.0, 100.0, 1000.0}) {
    SCOPED_TRACE(allowedDrop);
    const SystemModel start = pipeChain40();
    const FlowSearchResult program = searchFlowRate(start, allowedDrop);
    ASSERT_EQ(program.outcome, FlowSearchOutcome::met);
    BareChain chain = bareChainOf(start);
    barePass(chain);
    EXPECT_EQ(bareFlowSearch(chain, allowedDrop), program.passes);
    EXPECT_TRUE(sameTo12Digits(chain.massFlow, program.system.massFlow))
        << chain.massFlow << " against " << program.system.massFlow;
  }
  // No flow gives 3.2 psi through the smooth long pipes: both give up.
  const SystemModel start = pipeChain40(0.0001, 2500);
  EXPECT_EQ(searchFlowRate(start, 3.2).outcome, FlowSearchOutcome::notMet);
  BareChain chain = bareChainOf(start);
  barePass(chain);
  EXPECT_EQ(bareFlowSearch(chain, 3.2), -1);
}

}  // namespace
}  // namespace kirnov::bench
