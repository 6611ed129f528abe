// Compute mode of the element kinds A to F (wall friction, miter bend, smooth
// bend, expansion, contraction, entrance) and the ends and switches of their
// correlations. Reference numbers are the program's own worked cases, written
// with the digits the worked case shows (see worked_systems.h).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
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
using ResultField = double ElementResult::*;

using worked::agrees;
using worked::sameBits;

// SetUp puts this in the element and expectUntouchedBeyondElement reads it back, so a calculation
// that writes to the tag fails the test.
const char* const kKeptTag = "KEPT TAG";

// The fluid of every worked case, and an element full of stale values that
// the calculation must overwrite or leave alone.
class ElementCompute : public ::testing::Test {
 protected:
  // GoogleTest runs this before each TEST_F, and the table-driven tests call it again for each
  // row. Without that second use a row would inherit inputs of the row before it, since a row sets
  // only the fields its kind needs.
  void SetUp() override {
    element_ = Element{};
    element_.tag = kKeptTag;
    element_.length = 7;  // an input of A alone: the others show a length of 0
  }

  Element& element() { return element_; }

  // Computes the element as a kind, twice: a second pass over the same
  // inputs must give the same element.
  void compute(char kind) {
    // Callers look at the result only after the second call, so a value that was added to instead
    // of replaced would show up doubled. A failed ASSERT_TRUE leaves this helper but not the test
    // that called it, whose own expectations still run.
    element_.kindLetter = kind;
    ASSERT_TRUE(computeElement(kFluid, element_));
    ASSERT_TRUE(computeElement(kFluid, element_));
  }

  void expectUntouchedBeyondElement() { EXPECT_EQ(element().tag, kKeptTag); }

  // In the order viscosity, density, mass flow. For a diameter of 1 they give Re = 4 x 1 / (pi x
  // 5.6E-5 x 1) = 22736.42 and a velocity of 1 / (0.0361 x 0.7853982) = 35.2698, the values that
  // recur in the table below.
  static constexpr FluidState kFluid{5.6E-5, 0.0361, 1};

 private:
  Element element_;
};

// One row: the inputs are written into a fresh element, the listed result fields are compared, and
// the note is compared with lossNote. A result field that is not listed goes unchecked for that
// row.
struct WorkedCase {
  const char* name;
  char kind;
  std::function<void(Element&)> inputs;
  // The numbers are kept as text because the digits written are part of the expectation; a double
  // would lose how many there were.
  std::vector<std::pair<ResultField, const char*>> expected;
  const char* note;
};

// Used only to label a failure. Pointers to members can be compared for equality but have no
// order, hence the linear search. A field absent from the list is still checked and merely reads
// "field" in the message.
const char* fieldName(ResultField field) {
  static const std::vector<std::pair<ResultField, const char*>> names = {
      {&R::diameter, "diameter"}, {&R::length, "length"},
      {&R::area, "area"},         {&R::velocity, "velocity"},
      {&R::reynolds, "reynolds"}, {&R::friction, "friction"},
      {&R::drop, "drop"},         {&R::kindCoefficient, "kindCoefficient"},
  };
  for (const auto& [f, name] : names)
    if (f == field) return name;
  return "field";
}

// Worked cases at viscosity 5.6E-5, density 0.0361 and mass flow 1.
const std::vector<WorkedCase> kWorkedCases = {
    {"wall friction, rough pipe of 1 in",
     'A',
     [](Element& e) {
       e.roughness = 0.0018;
       // Pi times the diameter 1. The area is diameter x perimeter / 4, so 3.141592654 / 4 =
       // 0.7853982, the same as a round section of that diameter.
       e.perimeter = 3.141592654;
       e.length = 100;
       e.diameter = 1;
     },
     {{&R::reynolds, "22736.42"},
      {&R::friction, "0.028602"},
      {&R::area, "0.7853982"},
      {&R::velocity, "35.2698"},
      {&R::drop, "0.16634"},
      {&R::length, "100"}},
     "f=0.02860"},
    {"miter bend of 90 degrees",
     'B',
     [](Element& e) {
       e.roughness = 0.0018;
       // The drop follows from friction times the miter factor at 90 degrees: 0.028602 x 58.15776
       // = 1.6634, shown in the note as 1.66.
       e.bendAngle = 90;
       e.diameter = 1;
     },
     {{&R::reynolds, "22736.42"},
      {&R::friction, "0.028602"},
      {&R::length, "0"},
      {&R::area, "0.7853982"},
      {&R::velocity, "35.2698"},
      {&R::drop, "0.096737"}},
     "EFF K=1.66"},
    {"smooth bend of radius ratio 1.5",
     'C',
     [](Element& e) {
       e.roughness = 0.0018;
       // Over the diameter 1 this is a radius ratio of 1.5. The expected length is the quarter
       // circle, pi / 2 x 1.5 = 2.356194, and replaces the stale 7 that SetUp left in the input.
       e.bendRadius = 1.5;
       e.diameter = 1;
     },
     {{&R::kindCoefficient, "0.254797"},
      {&R::length, "2.356194"},
      {&R::area, "0.7853982"},
      {&R::velocity, "35.2698"},
      {&R::reynolds, "22736.42"},
      {&R::drop, "0.014818"}},
     "K=0.25"},
    {"expansion of ratio 0.5",
     'D',
     [](Element& e) {
       e.diameter = 1;
       e.expansionRatio = 0.5;
     },
     {{&R::kindCoefficient, "0.574273"},
      {&R::length, "0"},
      {&R::area, "0.7853982"},
      {&R::velocity, "35.2698"},
      {&R::reynolds, "22736.42"},
      {&R::drop, "0.033398"}},
     "K=0.57"},
    {"expansion of ratio 0",
     'D',
     [](Element& e) {
       e.diameter = 1;
       // The expected 1.000009 is the fitted curve's own end value, not an ideal 1. The note
       // rounds it to 1.00, so only the coefficient shows a changed fit.
       e.expansionRatio = 0;
     },
     {{&R::kindCoefficient, "1.000009"}},
     "K=1.00"},
    {"expansion of ratio 1",
     'D',
     [](Element& e) {
       e.diameter = 1;
       e.expansionRatio = 1;
     },
     {{&R::kindCoefficient, "0.0000456"}},
     "K=0.00"},
    // The outlet diameter 1 is what the input screen leaves for an inlet of 2.
    {"contraction of ratio 0.5, outlet kept as entered",
     'E',
     [](Element& e) {
       e.diameter = 1;
       e.contractionRatio = 0.5;
     },
     {{&R::diameter, "1"},
      {&R::kindCoefficient, "0.373598"},
      {&R::length, "0"},
      {&R::area, "0.7853982"},
      {&R::velocity, "35.2698"},
      {&R::reynolds, "22736.42"},
      {&R::drop, "0.021727"}},
     "K=0.37"},
    {"contraction of ratio 1",
     'E',
     [](Element& e) {
       e.diameter = 1;
       e.contractionRatio = 1;
     },
     {{&R::kindCoefficient, "0.0002717"}},
     "K=0.00"},
    {"square-edged entrance",
     'F',
     [](Element& e) {
       e.edgeRatio = 0;
       e.diameter = 1;
     },
     {{&R::kindCoefficient, "0.4999998"},
      {&R::length, "0"},
      {&R::area, "0.7853982"},
      {&R::velocity, "35.2698"},
      {&R::reynolds, "22736.42"}},
     "K=0.50"},
    {"entrance at the largest edge ratio",
     'F',
     [](Element& e) {
       // The last ratio at which the entrance curve still moves; entranceFit holds its value from
       // here on.
       e.edgeRatio = 0.2;
       e.diameter = 1;
     },
     {{&R::kindCoefficient, "0.0299998"}},
     "K=0.03"},
    // A negative diameter enters the area squared: only Re changes sign.
    {"entrance of negative diameter",
     'F',
     [](Element& e) {
       e.edgeRatio = 0;
       e.diameter = -1;
     },
     {{&R::area, "0.7853982"}, {&R::velocity, "35.2698"}, {&R::reynolds, "-22736.42"}},
     "K=0.50"},
};

// Runs each row through fresh element, inputs, calculation and comparison, in that order. The note
// is read after the calculation because it reports computed values.
TEST_F(ElementCompute, WorkedCasesGiveEveryFieldToItsDigits) {
  for (const WorkedCase& c : kWorkedCases) {
    SCOPED_TRACE(c.name);
    SetUp();
    c.inputs(element());
    compute(c.kind);
    for (const auto& [field, shown] : c.expected)
      EXPECT_TRUE(agrees(element().result.*field, shown)) << fieldName(field);
    EXPECT_EQ(lossNote(element()), c.note);
    expectUntouchedBeyondElement();
  }
}

TEST_F(ElementCompute, MiterBendDropCarriesFrictionTimesFactor) {
  // Worked case: the effective coefficient of a 90-degree miter is 1.6634,
  // the friction factor times the miter factor 58.15776.
  element().roughness = 0.0018;
  element().bendAngle = 90;
  element().diameter = 1;
  compute('B');
  EXPECT_TRUE(agrees(element().result.kindCoefficient, "1.6634")) << "effective K";
  // Dividing the friction factor out again leaves the polynomial's value alone, so a wrong miter
  // factor can be told from a wrong friction factor.
  EXPECT_TRUE(agrees(element().result.kindCoefficient / element().result.friction, "58.15776"))
      << "miter factor";
}

TEST_F(ElementCompute, SmoothBendIgnoresTheRoughness) {
  element().bendRadius = 1.5;
  element().diameter = 1;
  element().roughness = 0.0018;
  compute('C');
  // Saved now because the second compute overwrites it. The comparison can be exact to the bit:
  // the inputs that count are the same both times, so any difference means the roughness got in.
  const double drop = element().result.drop;
  element().roughness = 0.5;
  compute('C');
  EXPECT_TRUE(sameBits(element().result.drop, drop));
}

// Inputs that leave a formula undefined, as a file or a change can bring
// them past the input screens: the drop is not-a-number, so that the results
// name the element as not computable.
struct UndefinedCase {
  // No expected values here, since every row must end in a not-a-number drop. compute still
  // requires computeElement to return true: undefined inputs are reported through the drop, not
  // through the return value.
  const char* name;
  char kind;
  std::function<void(Element&)> inputs;
};

const std::vector<UndefinedCase> kUndefinedCases = {
    {"friction, zero diameter", 'A',
     [](Element& e) {
       e.roughness = 0.0018;
       e.perimeter = 3;
       e.length = 100;
       e.diameter = 0;
     }},
    {"friction, zero perimeter", 'A',
     [](Element& e) {
       e.roughness = 0.0018;
       // The diameter is sound, but the area 1 x 0 / 4 is 0 and the velocity has no value. The
       // next row sets the length to 0 as well, so that a zero length cannot turn the drop into a
       // plausible 0.
       e.perimeter = 0;
       e.length = 100;
       e.diameter = 1;
     }},
    {"friction, zero perimeter and length", 'A',
     [](Element& e) {
       e.roughness = 0.0018;
       e.perimeter = 0;
       e.length = 0;
       e.diameter = 1;
     }},
    // 1 + 0.1 (e/D) Re sqrt(f) turns negative: no logarithm.
    {"friction, negative roughness", 'A',
     [](Element& e) {
       // With f near 0.03 the term is 0.1 x (-0.01) x 22736 x 0.173 = -3.9, which leaves about
       // -2.9 under the logarithm.
       e.roughness = -0.01;
       e.perimeter = 3.141592654;
       e.length = 100;
       e.diameter = 1;
     }},
    {"miter bend, zero diameter", 'B',
     [](Element& e) {
       e.roughness = 0.0018;
       e.bendAngle = 45;
       e.diameter = 0;
     }},
    {"miter bend, negative roughness", 'B',
     [](Element& e) {
       // The miter drop takes its friction factor from the same correlation, so the negative
       // logarithm argument has to carry through here too.
       e.roughness = -0.01;
       e.bendAngle = 45;
       e.diameter = 1;
     }},
    {"smooth bend, zero diameter", 'C',
     [](Element& e) {
       // The ratio 1.5 / 0 is infinite, and above 12 bendFit gives a constant 0.35. The
       // coefficient alone would therefore look valid; the zero area is what makes the drop
       // undefined.
       e.bendRadius = 1.5;
       e.diameter = 0;
     }},
    {"smooth bend, zero diameter and radius", 'C',
     [](Element& e) {
       // Here the radius ratio is itself 0 / 0, unlike the infinite ratio of the row above.
       e.bendRadius = 0;
       e.diameter = 0;
     }},
    {"expansion, zero diameter", 'D',
     [](Element& e) {
       e.diameter = 0;
       e.expansionRatio = 0.5;
     }},
    {"contraction, outlet closed", 'E',
     [](Element& e) {
       // The fit is finite at ratio 0 (0.500119), so the undefined drop has to come from the zero
       // diameter.
       e.diameter = 0;
       e.contractionRatio = 0;
     }},
    {"entrance, zero diameter", 'F',
     [](Element& e) {
       e.edgeRatio = 0.1;
       e.diameter = 0;
     }},
};

TEST_F(ElementCompute, UndefinedInputsGiveAnUndefinedDrop) {
  for (const UndefinedCase& c : kUndefinedCases) {
    SCOPED_TRACE(c.name);
    SetUp();
    c.inputs(element());
    compute(c.kind);
    // Dividing a nonzero double by zero gives infinity, which isnan rejects. An infinite drop
    // therefore fails this test as surely as a finite one.
    EXPECT_TRUE(std::isnan(element().result.drop)) << "drop " << element().result.drop;
    expectUntouchedBeyondElement();
  }
}

// Ends, switches and turning points of the correlations.
struct FitCase {
  const char* name;
  double (*fit)(double);
  double x;
  const char* shown;
};

const std::vector<FitCase> kFitCases = {
    {"miter at 0 degrees", miterPolynomial, 0, "1.997946"},
    {"miter near its least value", miterPolynomial, 3.2559, "1.918715"},
    {"miter at 15 degrees", miterPolynomial, 15, "2.949573"},
    {"miter at 45 degrees", miterPolynomial, 45, "14.94284"},
    {"miter at 75 degrees", miterPolynomial, 75, "40.38945"},
    {"miter at 90 degrees", miterPolynomial, 90, "58.15776"},
    {"smooth bend just below 0.25", bendFit, 0.2499, "1.1"},
    {"smooth bend of zero radius", bendFit, 0, "1.1"},
    {"smooth bend at 0.25", bendFit, 0.25, "0.57055"},
    {"smooth bend at 1", bendFit, 1, "0.34807"},
    {"smooth bend at 2", bendFit, 2, "0.19497"},
    {"smooth bend near its least value", bendFit, 3.298, "0.14388"},
    {"smooth bend at 4", bendFit, 4, "0.15266"},
    {"smooth bend at 6", bendFit, 6, "0.21760"},
    {"smooth bend at 10", bendFit, 10, "0.32149"},
    {"smooth bend at 12", bendFit, 12, "0.32981"},
    {"smooth bend just above 12", bendFit, 12.0001, "0.35"},
    {"expansion at 0", expansionFit, 0, "1.000009"},
    {"expansion at 0.1", expansionFit, 0.1, "0.966746"},
    {"expansion at 0.3", expansionFit, 0.3, "0.838529"},
    {"expansion at 0.7", expansionFit, 0.7, "0.277384"},
    {"expansion at 0.9", expansionFit, 0.9, "0.071552"},
    {"expansion at 1", expansionFit, 1, "0.0000456"},
    {"contraction at 0", contractionFit, 0, "0.500119"},
    {"contraction near its top", contractionFit, 0.0673, "0.504889"},
    {"contraction at 0.2", contractionFit, 0.2, "0.489333"},
    {"contraction at 0.7", contractionFit, 0.7, "0.254569"},
    {"contraction at 0.9", contractionFit, 0.9, "0.098565"},
    {"contraction at 1", contractionFit, 1, "0.0002717"},
    {"entrance at 0", entranceFit, 0, "0.4999998"},
    {"entrance at 0.1", entranceFit, 0.1, "0.1200004"},
    {"entrance at 0.2", entranceFit, 0.2, "0.0299998"},
    {"entrance above 0.2 held at 0.2", entranceFit, 0.21, "0.0299998"},
    {"entrance far above 0.2", entranceFit, 5, "0.0299998"},
    // No lower limit: the quadratic itself, 0.4999998 + 0.5249988 + 0.1449994.
    {"entrance below 0", entranceFit, -0.1, "1.169998"},
};

TEST(CorrelationFits, EndsSwitchesAndTurningPoints) {
  for (const FitCase& c : kFitCases) EXPECT_TRUE(agrees(c.fit(c.x), c.shown)) << c.name;
}

struct FrictionCase {
  const char* name;
  double reynolds;
  double roughness;
  double diameter;
  const char* shown;
};

// Re 3000 itself is still laminar: 64 / 3000 = 0.02133333, and the wall does not count there, as
// 64 / 1000 = 0.064 at roughness 0.5 shows. Just above, the factor jumps to 0.04353. The two rows
// at Re 1E5 share e/D = 0.001 and must agree.
const std::vector<FrictionCase> kFrictionCases = {
    {"laminar right at the switch", 3000, 0.0018, 1, "0.02133333"},
    {"laminar, rough wall", 1000, 0.5, 1, "0.064"},
    {"smooth wall just above the switch", 3000.001, 0, 1, "0.04353"},
    {"relative roughness 0.001 at Re 1E5", 100000, 0.001, 1, "0.021936"},
    {"relative roughness taken as e/D", 100000, 0.002, 2, "0.021936"},
    {"worked rough pipe", 22736.42, 0.0018, 1, "0.028602"},
};

TEST(CorrelationFits, FrictionFactorOnBothSidesOfTheSwitch) {
  // All three arguments are doubles, so the compiler would accept roughness and diameter swapped;
  // the row with roughness 0.002 and diameter 2 would expose it.
  for (const FrictionCase& c : kFrictionCases)
    EXPECT_TRUE(agrees(frictionFactorOf(c.reynolds, c.roughness, c.diameter), c.shown)) << c.name;
}

TEST(CorrelationFits, CommonLogUsesTheTenDigitFactor) {
  // ln 10 times 0.4342944819 falls short of 1 by about 7.49E-12, which an
  // exact base-10 logarithm would not.
  EXPECT_TRUE(agrees(1 - commonLog(10), "7.49E-12"));
}

}  // namespace
}  // namespace kirnov
