// The fitting as an element: the name and method held as their numbers,
// the coefficient at the element's own Reynolds number and bore, and the
// drop of that many dynamic pressures; a number no name or method has, a
// name its method lacks or a size its tables lack leaves the drop undefined.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "calculation/fit_ranges.h"
#include "calculation/fitting.h"
#include "calculation/pass.h"

namespace kirnov {
namespace {

// Water of the worked cases at 1 lbm/s: 5.6E-5 lbm/(in s), 0.0361 lbm/in^3.
constexpr FluidState kWater{5.6e-5, 0.0361, 1};

Element fitting(const char* name, double method, double nps, double bore) {
  Element element;
  element.kindLetter = 'L';
  element.fittingName = fittingPlace(name);
  element.fittingMethod = method;
  element.nominalSize = nps;
  element.diameter = bore;
  return element;
}

struct Worked {
  const char* what;
  double method;
  double bore;
  double k;
  double drop;
};

// A gate valve of NPS 2. Schedule 40 (2.067 in): Re 10999.72, one dynamic
// pressure 0.00318592 psid; schedule 80 (1.939 in): Re 11725.85, 0.00411420
// psid. Crane: 8 fT, fT 0.0189907 (Colebrook fully rough on 2.067 in),
// carried to 1.939 in by (1.939/2.067)^4. Darby: 300/Re + 0.037 (1 + 3.9 /
// 2^0.3). Hooper: 300/Re + 0.1 (1 + 1/bore).
const Worked kWorked[] = {
    {"crane, schedule 40", 1, 2.067, 0.1519256, 4.840227e-4},
    {"darby_3k, schedule 40", 2, 2.067, 0.1814814, 5.781853e-4},
    {"hooper_2k, schedule 40", 3, 2.067, 0.1756527, 5.596155e-4},
    {"crane, schedule 80", 1, 1.939, 0.1176468, 4.840227e-4},
    {"darby_3k, schedule 80", 2, 1.939, 0.1797925, 7.397026e-4},
    {"hooper_2k, schedule 80", 3, 1.939, 0.1771575, 7.288615e-4},
};

TEST(FittingElement, GivesEachMethodsWorkedCoefficientAndDrop) {
  for (const Worked& w : kWorked) {
    SCOPED_TRACE(w.what);
    const ElementResult result = fittingLoss(kWater, fitting("gate_valve", w.method, 2, w.bore));
    EXPECT_NEAR(result.kindCoefficient, w.k, 1e-7);
    EXPECT_NEAR(result.drop, w.drop, 1e-9);
    EXPECT_EQ(result.diameter, w.bore);
  }
}

TEST(FittingElement, NumbersOfNoNameOrMethodAndSizesOfNoTableLeaveTheDropUndefined) {
  struct Case {
    const char* what;
    Element element;
  };
  Element place = fitting("gate_valve", 1, 2, 2.067);
  const Case cases[] = {
      {"name 0",
       [&] {
         Element e = place;
         e.fittingName = 0;
         return e;
       }()},
      {"name past the catalogue",
       [&] {
         Element e = place;
         e.fittingName = 29;
         return e;
       }()},
      {"name 1.5",
       [&] {
         Element e = place;
         e.fittingName = 1.5;
         return e;
       }()},
      {"method 4",
       [&] {
         Element e = place;
         e.fittingMethod = 4;
         return e;
       }()},
      {"butterfly of NPS 1 by crane", fitting("butterfly_valve", 1, 1, 1.049)},
      {"crane at a nominal size of no schedule 40", fitting("gate_valve", 1, 2.25, 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(std::isnan(fittingLoss(kWater, c.element).drop));
    EXPECT_FALSE(fittingElementCoefficient(c.element, 1e5).refusal.empty());
  }
}

TEST(FittingElement, CatalogueHoldsEveryNameOfTheMethodsOnce) {
  for (const std::string& name : fittingNames()) EXPECT_GT(fittingPlace(name), 0) << name;
  EXPECT_EQ(fittingCatalogue().size(), fittingNames().size());
  EXPECT_EQ(*fittingNameAt(15), "gate_valve") << "the numbers files hold never move";
}

// The methods' spread is warned of above 30 %: a gate valve of NPS 2 at
// Re 11000 parts by 19 % (Crane 0.152, Darby 0.181); at a hundredth of the
// flow Darby's and Hooper's 300/Re lifts them to 2.88 and 2.88 against
// Crane's 0.152, a spread of 17.97. A name one method holds has no spread.
TEST(FittingElement, IsWarnedWhereItsMethodsPartByOver30Percent) {
  struct Case {
    const char* what;
    const char* name;
    double massFlow;
    double spread;  // 0: no warning
  };
  const Case cases[] = {
      {"gate valve at Re 11000", "gate_valve", 1, 0},
      {"gate valve at Re 110", "gate_valve", 0.01, 17.967},
      {"exit, Crane's alone", "exit", 0.01, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SystemModel system;
    system.viscosity = 5.6e-5;
    system.density = 0.0361;
    system.massFlow = c.massFlow;
    system.inletPressure = 100;
    system.elementCount = 1;
    system.elements[1] = fitting(c.name, 1, 2, 2.067);
    calculationPass(system);
    const std::vector<FitWarning> warnings = fitWarnings(system);
    if (c.spread == 0) {
      EXPECT_TRUE(warnings.empty());
      continue;
    }
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_STREQ(warnings[0].range->key, "fitting_methods_disagree");
    EXPECT_NEAR(warnings[0].value, c.spread, 0.01);
  }
}

}  // namespace
}  // namespace kirnov
