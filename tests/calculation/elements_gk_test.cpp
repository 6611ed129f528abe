// Compute mode of the filter, valve, orifice, gradual-expansion and
// user-loss elements against their worked cases, and the fit's edges.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calculation/calculation.h"
#include "calculation/elements.h"
#include "calculation/fits.h"
#include "calculation/kinds.h"
#include "data/results_table.h"
#include "model/model.h"
#include "worked_systems.h"

namespace kirnov {
namespace {

using E = Element;
using R = ElementResult;
using worked::agrees;

// A value of a computed element: one of its fields, or a quantity the
// calculation forms on the way (the cone's slope, the volume-flow factor).
struct Measured {
  Measured(double ElementResult::*field) : field(field) {}
  Measured(double (*derived)(const Element&)) : derived(derived) {}
  double of(const Element& e) const { return field ? e.result.*field : derived(e); }
  double ElementResult::*field = nullptr;
  double (*derived)(const Element&) = nullptr;
};

double filterFlowFactor(const Element& e) { return volumeFlowFactor(e.filterCv); }
double valveFlowFactor(const Element& e) { return volumeFlowFactor(e.valveCv); }

// A value the calculation forms, against its worked number.
struct Worked {
  Measured quantity;
  const char* name;
  const char* shown;
};

// A value the kind sets without a calculation: an input copied, a zero for
// what it has no use for, an exact zero.
struct Exact {
  Measured quantity;
  const char* name;
  double value;
};

struct ComputeCase {
  const char* title;
  char kind;
  double massFlow;
  double density;
  void (*inputs)(Element&);
  std::string note;
  std::vector<Worked> worked;
  std::vector<Exact> exact = {};
};

// Fluid of the worked cases: water-like density, mass flow 1 lbm/s.
constexpr double kRho = 0.0361;
constexpr double kMu = 1e-5;
// One US gallon per minute of water: the volume-flow equation's own unit.
constexpr double kOneGpmOfWater = 3.8499494 * 0.03615;

// The 0.5 in section at 1 lbm/s and 0.0361 lbm/in^3 (the orifice's worked
// case): area 0.1963495 in^2, velocity 141.0792 in/s, Reynolds number 254648
// at 1E-5 lbm/(in s); its dynamic pressure is the orifice drop 2.202369
// times 0.65^2, 0.9305007 psid (0.9305007311376 to 13 digits).
constexpr const char* kArea05 = "0.1963495";
constexpr const char* kVelocity05 = "141.0792";
constexpr const char* kReynolds05 = "254648";
constexpr const char* kDynamic05 = "0.9305007";
// The volume-flow factor of Cv 1, 3.8499494 x sqrt(0.03615), to 15 decimals.
constexpr const char* kFlowFactor = "0.731996783004923";

const std::vector<ComputeCase>& computeCases() {
  static const std::vector<ComputeCase> cases = {
      // Orifice, the worked case: the pipe diameter plays no part.
      {"orifice worked case",
       'I',
       1,
       kRho,
       [](E& e) {
         e.orificeDiameter = 0.5;
         e.pipeDiameter = 9;
       },
       "CD=0.65",
       {{&R::area, "area", kArea05},
        {&R::velocity, "velocity", kVelocity05},
        {&R::drop, "drop", "2.202369"}},
       {{&R::diameter, "diameter", 0.5}, {&R::length, "length", 0}, {&R::reynolds, "reynolds", 0}}},
      // Negative diameters: the area takes the square.
      {"orifice negative diameter",
       'I',
       1,
       kRho,
       [](E& e) {
         e.orificeDiameter = -0.5;
         e.pipeDiameter = -1;
       },
       "CD=0.65",
       {{&R::area, "area", kArea05},
        {&R::velocity, "velocity", kVelocity05},
        {&R::drop, "drop", "2.202369"}},
       {{&R::diameter, "diameter", -0.5}}},
      // Doubling the mass flow doubles the velocity and gives four times the
      // drop: 282.1583 in/s and 8.809474 psid.
      {"orifice double flow",
       'I',
       2,
       kRho,
       [](E& e) { e.orificeDiameter = 0.5; },
       "CD=0.65",
       {{&R::velocity, "velocity", "282.1583"}, {&R::drop, "drop", "8.809474"}}},
      // Equation B, one gallon per minute of water through Cv 1: 1 psid.
      {"filter Cv one gpm of water",
       'G',
       kOneGpmOfWater,
       0.03615,
       [](E& e) {
         e.filterEquation = 'B';
         e.filterCv = 1;
       },
       "CV=1.0000",
       {{&R::drop, "drop", "1.000000000000"}, {filterFlowFactor, "filterFlowFactor", kFlowFactor}},
       {{&R::diameter, "diameter", 0},
        {&R::length, "length", 0},
        {&R::area, "area", 0},
        {&R::velocity, "velocity", 0},
        {&R::reynolds, "reynolds", 0}}},
      // Two gallons per minute through Cv 12.5: (2 / 12.5)^2 = 0.0256 psid.
      {"filter Cv note and four times the drop",
       'G',
       2 * kOneGpmOfWater,
       0.03615,
       [](E& e) {
         e.filterEquation = 'b';
         e.filterCv = 12.5;
         e.filterCdA = 99;  // the unchosen coefficient is not used
       },
       "CV=12.5000",
       {{&R::drop, "drop", "0.025600000000"}}},
      // Equation A: (1 / 0.25)^2 / (2 * 386.088 * 0.0361) = 0.5739796 psid.
      {"filter CdA",
       'G',
       1,
       kRho,
       [](E& e) {
         e.filterEquation = 'a';
         e.filterCdA = 0.25;
         e.filterCv = 99;
       },
       "CDA=0.2500",
       {{&R::drop, "drop", "0.5739796"}},
       {{&R::area, "area", 0}}},
      // The valve runs the same path on its own fields; a negative
      // coefficient gives the drop of its magnitude.
      {"valve negative Cv",
       'H',
       kOneGpmOfWater,
       0.03615,
       [](E& e) {
         e.valveEquation = 'B';
         e.valveCv = -1;
         e.filterCv = 5;
       },
       "CV=-1.0000",
       {{&R::drop, "drop", "1.000000000000"},
        {valveFlowFactor, "valveFlowFactor", "-0.731996783004923"}}},
      // Twice the flow of the filter's CdA case: four times 0.5739796 psid.
      {"valve CdA",
       'H',
       2,
       kRho,
       [](E& e) {
         e.valveEquation = 'A';
         e.valveCdA = 0.25;
       },
       "CDA=0.2500",
       {{&R::drop, "drop", "2.2959185"}}},
      // Gradual expansion: equal diameters, slope 0, K = 0.1595178, the drop
      // K times the dynamic pressure, 0.1484314 psid; the cone length never
      // reaches the length field.
      {"cone slope 0",
       'J',
       1,
       kRho,
       [](E& e) {
         e.diameter = 0.5;
         e.exitDiameter = 0.5;
         e.coneLength = 3;
       },
       "K=0.16",
       {{&R::kindCoefficient, "gradualK", "0.1595178"},
        {&R::area, "area", kArea05},
        {&R::velocity, "velocity", kVelocity05},
        {&R::reynolds, "reynolds", kReynolds05},
        {&R::drop, "drop", "0.1484314"}},
       {{coneSlopeOf, "coneSlope", 0}, {&R::length, "length", 0}}},
      {"cone slope 0.1",
       'J',
       1,
       kRho,
       [](E& e) {
         e.diameter = 0.5;
         e.exitDiameter = 0.7;
         e.coneLength = 1;
       },
       "K=0.20",
       {{coneSlopeOf, "coneSlope", "0.100000000000000"},
        {&R::kindCoefficient, "gradualK", "0.2043914"}}},
      // A narrowing cone, and a negative length that turns its slope round.
      {"cone slope -0.1",
       'J',
       1,
       kRho,
       [](E& e) {
         e.diameter = 0.5;
         e.exitDiameter = 0.3;
         e.coneLength = 1;
       },
       "K=0.66",
       {{coneSlopeOf, "coneSlope", "-0.100000000000000"},
        {&R::kindCoefficient, "gradualK", "0.6575330"}}},
      {"cone negative length",
       'J',
       1,
       kRho,
       [](E& e) {
         e.diameter = 0.5;
         e.exitDiameter = 0.3;
         e.coneLength = -1;
       },
       "K=0.20",
       {{&R::kindCoefficient, "gradualK", "0.2043914"}}},
      // Slope 1: the sum of the coefficients.
      {"cone slope 1",
       'J',
       1,
       kRho,
       [](E& e) {
         e.diameter = 0.5;
         e.exitDiameter = 2.5;
         e.coneLength = 1;
       },
       "K=1.57",
       {{&R::kindCoefficient, "gradualK", "1.5654178"}}},
      // Slope 2, past the fit's zero: a negative coefficient and a drop of
      // -49.5523822 dynamic pressures, -46.10853 psid.
      {"cone slope 2",
       'J',
       1,
       kRho,
       [](E& e) {
         e.diameter = 0.5;
         e.exitDiameter = 4.5;
         e.coneLength = 1;
       },
       "K=-49.55",
       {{&R::kindCoefficient, "gradualK", "-49.5523822"}, {&R::drop, "drop", "-46.10853"}}},
      // User loss: K = 1 is one dynamic pressure.
      {"user K 1",
       'K',
       1,
       kRho,
       [](E& e) {
         e.diameter = 0.5;
         e.userK = 1;
       },
       "K=1.00000",
       {{&R::area, "area", kArea05},
        {&R::velocity, "velocity", kVelocity05},
        {&R::reynolds, "reynolds", kReynolds05},
        {&R::drop, "drop", kDynamic05}},
       {{&R::length, "length", 0}}},
      // K = 1 / 0.65^2 is the orifice of the same diameter.
      {"user K of the orifice",
       'K',
       1,
       kRho,
       [](E& e) {
         e.diameter = 0.5;
         e.userK = 1 / (0.65 * 0.65);
       },
       "K=2.36686",
       {{&R::drop, "drop", "2.202369"}}},
      // Half a dynamic pressure.
      {"user K 0.5",
       'K',
       1,
       kRho,
       [](E& e) {
         e.diameter = 0.5;
         e.userK = 0.5;
       },
       "K=0.50000",
       {{&R::drop, "drop", "0.4652504"}}},
      {"user K 0",
       'K',
       1,
       kRho,
       [](E& e) {
         e.diameter = 0.5;
         e.userK = 0;
       },
       "K=0.00000",
       {},
       {{&R::drop, "drop", 0}}},
      // A negative K raises the pressure; a negative diameter gives the
      // section of its magnitude and a negative Reynolds number.
      {"user negative K and diameter",
       'K',
       1,
       kRho,
       [](E& e) {
         e.diameter = -0.5;
         e.userK = -1;
       },
       "K=-1.00000",
       {{&R::area, "area", kArea05},
        {&R::velocity, "velocity", kVelocity05},
        {&R::reynolds, "reynolds", "-254648"},
        {&R::drop, "drop", "-0.9305007"}}},
  };
  return cases;
}

class ComputeMode : public ::testing::Test {
 protected:
  // An element of the kind with stale values in every shared field and a
  // tag that the calculation must leave alone.
  Element& prepare(char kind) {
    Element& e = element_;
    e = Element{};
    e.kindLetter = kind;
    e.tag = "KEEP TAG";
    e.result.kindCoefficient = 7;
    e.diameter = e.length = e.result.area = e.result.velocity = e.result.reynolds = e.result.drop =
        7;
    return e;
  }

  Element element_;
};

TEST_F(ComputeMode, WorkedCases) {
  for (const ComputeCase& c : computeCases()) {
    SCOPED_TRACE(c.title);
    const FluidState fluid{kMu, c.density, c.massFlow};
    Element& e = prepare(c.kind);
    c.inputs(e);
    ASSERT_TRUE(computeElement(fluid, e));
    EXPECT_EQ(lossNote(e), c.note);
    EXPECT_EQ(e.tag, "KEEP TAG");
    for (const Worked& x : c.worked) EXPECT_TRUE(agrees(x.quantity.of(e), x.shown)) << x.name;
    for (const Exact& x : c.exact) EXPECT_EQ(x.quantity.of(e), x.value) << x.name;
  }
}

// Values the input screens refuse but a file or a change can still bring:
// the drop is undefined (not a number), never infinite or stale.
TEST_F(ComputeMode, UndefinedInputsGiveAnUndefinedDrop) {
  struct UndefinedCase {
    const char* title;
    char kind;
    void (*inputs)(Element&);
  };
  const UndefinedCase cases[] = {
      {"filter CdA 0", 'G',
       [](E& e) {
         e.filterEquation = 'A';
         e.filterCdA = 0;
       }},
      {"valve Cv 0", 'H',
       [](E& e) {
         e.valveEquation = 'B';
         e.valveCv = 0;
       }},
      {"orifice diameter 0", 'I', [](E& e) { e.orificeDiameter = 0; }},
      {"cone length 0", 'J',
       [](E& e) {
         e.diameter = 1;
         e.exitDiameter = 2;
         e.coneLength = 0;
       }},
      {"cone entrance 0", 'J',
       [](E& e) {
         e.diameter = 0;
         e.exitDiameter = 2;
         e.coneLength = 1;
       }},
      {"user diameter 0", 'K',
       [](E& e) {
         e.diameter = 0;
         e.userK = 1;
       }},
  };
  for (const UndefinedCase& c : cases) {
    SCOPED_TRACE(c.title);
    Element& e = prepare(c.kind);
    c.inputs(e);
    ASSERT_TRUE(computeElement({kMu, kRho, 1}, e));
    EXPECT_TRUE(std::isnan(e.result.drop)) << e.result.drop;
  }
}

// An equation letter that is neither A nor B (a file edited by hand) leaves
// the element as it was: no coefficient is chosen, nothing is computed.
TEST_F(ComputeMode, UnknownEquationLetterLeavesTheElement) {
  Element& e = prepare('G');
  e.filterEquation = 'C';
  e.filterCdA = e.filterCv = 1;
  EXPECT_FALSE(computeElement({kMu, kRho, 1}, e));
  EXPECT_EQ(e.result.drop, 7);
  EXPECT_EQ(e.diameter, 7);
  EXPECT_EQ(e.result.kindCoefficient, 7);
}

TEST(GradualExpansionFit, ShallowMinimumAndZeroCrossing) {
  // Reference values of the fit, and its shape: a minimum of about 0.133
  // near a slope of 0.035, and a sign change between 1.54 and 1.55.
  EXPECT_TRUE(agrees(gradualExpansionFit(0.035), "0.133"));
  EXPECT_LT(gradualExpansionFit(0.035), gradualExpansionFit(0.0));
  EXPECT_LT(gradualExpansionFit(0.035), gradualExpansionFit(0.07));
  EXPECT_GT(gradualExpansionFit(1.54), 0);
  EXPECT_LT(gradualExpansionFit(1.55), 0);
}

}  // namespace
}  // namespace kirnov
