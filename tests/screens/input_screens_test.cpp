// The input screens of the element kinds: the screen of a two-digit section
// number, the worked answers typed, then the element computed from what the
// screen stored, as the system definition does.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "calculation/calculation.h"
#include "calculation/kinds.h"
#include "model/model.h"
#include "screen_test.h"
#include "screens/element_screens.h"
#include "worked_systems.h"

namespace kirnov {
namespace {

using E = Element;

using worked::agrees;

struct InputCase {
  char kind;
  std::vector<std::string> typed;
  const char* title;
  const char* tag;
  std::pair<RealField, const char*> stored;
  const char* drop;
  const char* loss = nullptr;  // the loss figure of the results note
};

// Worked cases at viscosity 5.6E-5, density 0.0361 and mass flow 1.
const std::vector<InputCase> kInputCases = {
    {'A',
     {"0.0018", "3.141592654", "100", "1"},
     "FRICTION LOSS TERM",
     "W. FRIC.",
     {&E::length, "100"},
     "0.16634"},
    {'B',
     {"0.0018", "90", "1"},
     "SHARP MITERS BEND LOSS TERM",
     "SH. BEND",
     {&E::bendAngle, "90"},
     "0.096737"},
    {'C',
     {"0.0018", "1.5", "1"},
     "SMOOTH 90 DEG PIPE BEND",
     "SMTH 90 ",
     {&E::bendRadius, "1.5"},
     "0.014818"},
    {'D', {"1", "0.5"}, "EXPANSION LOSS TERM", "EXPAN.  ", {&E::expansionRatio, "0.5"}, "0.033398"},
    // The inlet diameter 2 is kept as the outlet diameter 1.
    {'E', {"2", "0.5"}, "CONTRACTION LOSS TERM", "CONTRACT", {&E::diameter, "1"}, "0.021727"},
    {'F', {"0", "1"}, "ENTRANCE LOSS TERM", "ENTRANCE", {&E::edgeRatio, "0"}, nullptr, "0.4999998"},
};

using InputScreens = ScreenTest;

TEST_F(InputScreens, StoreTagAndAnswersForTheCalculation) {
  for (const InputCase& c : kInputCases) {
    SCOPED_TRACE(std::string(1, c.kind));
    model = worked::waterSystem({});
    Element e;
    e.kindLetter = c.kind;
    startTestConsole(c.typed);
    EXPECT_EQ(askNewElement(session, 12, e), std::nullopt);
    ASSERT_TRUE(computeElement(fluidOf(model), e));
    EXPECT_EQ(screenLineTrimmed(6), std::string("        SECTION #12 ") + c.title);
    EXPECT_EQ(e.tag, c.tag);
    EXPECT_TRUE(agrees(e.*c.stored.first, c.stored.second)) << "stored value";
    if (c.drop) {
      EXPECT_TRUE(agrees(e.result.drop, c.drop)) << "drop";
    }
    if (c.loss) {
      EXPECT_TRUE(agrees(e.result.kindCoefficient, c.loss)) << "loss figure";
    }
    EXPECT_EQ(typedLinesLeft(), 0u);
  }
}

}  // namespace
}  // namespace kirnov
