// The review and edit menu, the change screen, add and delete, and the
// flow-rate solver, run on the virtual screen with the model filled directly.
#include "screens/editing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "calculation/flow_search.h"
#include "calculation/kinds.h"
#include "calculation/pass.h"
#include "console/console.h"
#include "data/config_format.h"
#include "model/model.h"
#include "screen_test.h"
#include "worked_systems.h"

namespace kirnov {
namespace {

using E = Element;
using worked::agrees;
using worked::element;
using worked::sameBits;

// The pipe of the wall-friction element's worked case.
Element frictionPipe() { return worked::everyKindChain()[0]; }

Element userLoss(const std::string& name, double diameter, double k) {
  return element('K', name, {{&E::diameter, diameter}, {&E::userK, k}});
}

// The screens' tests, each on a session of its own.
class EditingScreens : public ScreenTest {
 protected:
  // The water of the worked cases through a chain of the given elements.
  void setSystem(const std::vector<Element>& chain) { model = worked::waterSystem(chain); }

  // Runs the change screen on element 1 from column 1 of line 10, as from
  // the review screen's answer line.
  void runChange(std::vector<std::string> typed) {
    startTestConsole(std::move(typed));
    console.moveCursor(1, 10);
    session.elementSlot = 1;
    EXPECT_EQ(changeElementParameters(session), std::nullopt);
    EXPECT_EQ(typedLinesLeft(), 0u);
  }
};

// The inputs of every slot of the table, as a configuration file keeps
// them: slots beyond the chain included, which an add or delete moves.
std::vector<std::string> everySlotAsFiled(SystemModel system) {
  system.elementCount = kMaxElements;
  return configurationLines(system);
}

// ---------------------------------------------------------------- review menu

// The worked case of every kind, with a lower-case kind letter and both
// equations of the filter and valve, and a kind letter no kind has (from a
// hand-edited file).
std::vector<Element> everyKind() {
  std::vector<Element> chain = worked::everyKindChain();
  chain[1].kindLetter = 'b';
  chain.push_back(element('X', "ODD     ", {}));
  return chain;
}

using ReviewScreen = EditingScreens;

// The review line of each worked element of everyKind() after its item
// letter and number, by its kind: the element of no kind last. A kind
// without one here (one added to the table later) keeps its line unchecked
// by this test; the lines around it are where the chain's length puts them.
const std::map<char, std::string> kReviewLineOfKind = {
    {'A', "W. FRIC.:EPS= 1.80E-03 P= 3.14E+00 L= 1.00E+02 D= 1.00E+00"},
    {'b', "SH. BEND:EPS= 1.80E-03 ANGLE= 9.00E+01 D= 1.00E+00"},
    {'C', "SMTH 90 :EPS= 1.80E-03 RADIUS= 1.50E+00 D= 1.00E+00"},
    {'D', "EXPAN.  :D =  1.00E+00 EXPANSION RATIO =  5.00E-01"},
    {'E', "CONTRACT:D= 1.00E+00 CONTRACTION RATIO =  5.00E-01"},
    {'F', "ENTRANCE:EDGE RAD TO DIA RATIO =  2.00E-01 D= 1.00E+00"},
    {'G', "FILTER  :CDA =  2.50E-01"},
    {'H', "VALVE   :CV =  3.00E+00"},
    {'I', "ORIFICE :ORIFICE DIA =  5.00E-01 PIPE DIA =  1.00E+00"},
    {'J', "GRAD EXP:ENTR D = 1.00E+00 EX D = 2.00E+00 LENGTH=  5.00E+00"},
    {'K', "ABC     :D =  1.00E+00 USER DEFINED K =  7.50E-01"},
    {'X', "ODD     :"},
};

TEST_F(ReviewScreen, ShowsEveryInputWithItsLetter) {
  const std::vector<Element> chain = everyKind();
  setSystem(chain);
  // Items A to D are the fluid's, then one an element, then the four of the
  // menu; the last accepts the data.
  const auto itemLetter = [](std::size_t item) { return static_cast<char>('A' + item); };
  const char accept = itemLetter(4 + chain.size() + 3);
  startTestConsole({std::string(1, accept)});
  int page = 0;
  int item = 0;
  EXPECT_EQ(showInputReview(session, page, item), std::nullopt);
  // The screen's lines from the top, each with what it holds; a kind's line
  // that this test does not know is left unchecked.
  std::vector<std::pair<int, std::string>> expected;
  for (const char* heading :
       {"            ENTER THE LETTER CORRESPONDING TO THE INPUT DATA",
        "            YOU WISH TO CHANGE", "", " A)  FLUID VISCOSITY =  5.60E-05 (lbm/in*s)",
        " B)  FLUID DENSITY =  3.61E-02 (lbm/in^3)", " C)  MASS FLOW RATE =  1.00E+00 (lbm/s)",
        " D)  INLET PRESSURE =  1.00E+02 (psia)"})
    expected.emplace_back(static_cast<int>(expected.size()) + 1, heading);
  int line = static_cast<int>(expected.size());
  for (std::size_t i = 0; i < chain.size(); ++i) {
    ++line;
    const auto known = kReviewLineOfKind.find(chain[i].kindLetter);
    if (known == kReviewLineOfKind.end()) continue;
    expected.emplace_back(line, std::string(" ") + itemLetter(4 + i) + ")  ELEMENT " +
                                    std::to_string(i + 1) + " " + known->second);
  }
  const char* const menu[] = {"GIVEN A TOTAL PRESSURE DROP - CALCULATE THE FLOW RATE",
                              "DELETE AN ELEMENT", "ADD AN ELEMENT",
                              "INPUT DATA OK - DISPLAY RESULTS"};
  for (std::size_t i = 0; i < std::size(menu); ++i)
    expected.emplace_back(++line,
                          std::string(" ") + itemLetter(4 + chain.size() + i) + ")  " + menu[i]);
  expected.emplace_back(++line, std::string("  ? ") + accept);
  // A screen of more lines than the terminal's has scrolled its top lines
  // away when the answer was entered: the lines are found from the first
  // fluid line.
  const int fluidLine = screenLineHolding(expected[3].second);
  ASSERT_NE(fluidLine, 0);
  const int scrolled = expected[3].first - fluidLine;
  for (const auto& [number, text] : expected) {
    if (number <= scrolled) continue;
    EXPECT_EQ(screenLineTrimmed(number - scrolled), text) << "line " << number - scrolled;
  }
}

TEST_F(ReviewScreen, RefusedAnswersAreAskedAgainOnTheSameLine) {
  setSystem({frictionPipe(), frictionPipe(), frictionPipe()});
  // After the accept letter K; empty; a blank first; a digit; a number of
  // an item that only longer chains have.
  startTestConsole({"L", "", " A", "5", "27", "[", "k"});
  EXPECT_EQ(editMenu(session), std::nullopt);
  EXPECT_EQ(typedLinesLeft(), 0u);
  EXPECT_EQ(screenLineTrimmed(15), "  ? k");
  EXPECT_EQ(screenLineTrimmed(16), "");
}

using ReviewMenu = EditingScreens;

TEST_F(ReviewMenu, FluidValuesAreChangedOnThePromptLine) {
  setSystem({frictionPipe()});
  startTestConsole({"AB", "0", "-1", "x", "0.5", "d", "2.5E2", "I"});
  EXPECT_EQ(editMenu(session), std::nullopt);
  EXPECT_EQ(model.viscosity, 0.5);
  EXPECT_EQ(model.inletPressure, 250);
  EXPECT_EQ(model.density, 0.0361);
  EXPECT_EQ(typedLinesLeft(), 0u);
}

// A chain of n user-defined losses named K1, K2, ...
std::vector<Element> namedLosses(int n) {
  std::vector<Element> chain;
  for (int i = 1; i <= n; ++i) {
    std::string name = "K" + std::to_string(i);
    name.resize(8, ' ');
    chain.push_back(userLoss(name, 1, 1));
  }
  return chain;
}

// A full table: the items past Z are keyed by their numbers, element 40 and
// the accept action among them, typed on any page.
TEST_F(ReviewMenu, ItemsPastZAreKeyedByTheirNumbers) {
  std::vector<Element> chain = namedLosses(kMaxElements);
  chain.back().tag = "LAST    ";
  setSystem(chain);
  startTestConsole({"49", "[", "44", "2", "3", "z", "4", "S", "27", "S", "5", "", "", "48"});
  EXPECT_EQ(editMenu(session), std::nullopt);
  EXPECT_EQ(typedLinesLeft(), 0u);
  EXPECT_EQ(model.elements[40].diameter, 2);
  EXPECT_EQ(model.elements[40].userK, 3);
  EXPECT_EQ(model.elements[22].diameter, 4) << "z selects element 22";
  EXPECT_EQ(model.elements[23].userK, 5) << "27 selects element 23";
  EXPECT_EQ(model.elements[21].diameter, 1);
  // The last page: elements 29 to 40, the actions, the hint and the prompt.
  EXPECT_EQ(screenLineTrimmed(4),
            "33)  ELEMENT 29 K29     :D =  1.00E+00 USER DEFINED K =  1.00E+00");
  EXPECT_EQ(screenLineTrimmed(15),
            "44)  ELEMENT 40 LAST    :D =  2.00E+00 USER DEFINED K =  3.00E+00");
  EXPECT_EQ(screenLineTrimmed(16), "45)  GIVEN A TOTAL PRESSURE DROP - CALCULATE THE FLOW RATE");
  EXPECT_EQ(screenLineTrimmed(19), "48)  INPUT DATA OK - DISPLAY RESULTS");
  EXPECT_EQ(screenLineTrimmed(20), " PAGE 3 OF 3 - PRESS ENTER ALONE FOR THE NEXT PAGE");
  EXPECT_EQ(screenLineTrimmed(21), "  ? 48");
}

// The accept key moves with the chain: a letter up to 18 elements ('Z' at
// 18), a number from 19 on. The key one past it, and the character that
// follows 'Z' in code order, are refused.
TEST_F(ReviewMenu, AcceptKeyFollowsTheChainLength) {
  struct Case {
    int count;
    std::vector<std::string> typed;  // refused answers, then the accept key
  };
  const Case cases[] = {
      {0, {"I", "h"}},         {3, {"L", "K"}},    {18, {"27", "[", "Z"}},
      {19, {"28", "[", "27"}}, {40, {"49", "48"}},
  };
  for (const Case& c : cases) {
    setSystem(std::vector<Element>(static_cast<std::size_t>(c.count), userLoss("LOSS    ", 1, 1)));
    startTestConsole(c.typed);
    EXPECT_EQ(editMenu(session), std::nullopt);
    EXPECT_EQ(typedLinesLeft(), 0u) << c.count << " elements";
    // A paged screen asks on line 25, below its hint; the Enter of an
    // accepted answer there scrolls the screen by one. Refused answers
    // scroll nothing and leave no line behind.
    const bool paged = c.count > 13;
    const int promptLine = paged ? kScreenLines - 1 : 12 + c.count;
    EXPECT_EQ(screenLineTrimmed(promptLine), "  ? " + c.typed.back()) << c.count << " elements";
    EXPECT_EQ(screenLineTrimmed(promptLine - (paged ? 2 : 1)).substr(3),
              "  INPUT DATA OK - DISPLAY RESULTS")
        << c.count << " elements";
  }
}

// A chain of up to 13 elements fits on the screen; a longer one is shown in
// pages of 16 item lines, each with the heading, the actions and a hint
// above the prompt on line 25. Enter alone shows the next page, and after
// the last the first again.
TEST_F(ReviewMenu, LongChainIsShownInPages) {
  struct Page {
    const char* firstItem;  // line 4
    int hintLine;           // 0: no hint, the prompt on line 25
    const char* hint;
  };
  struct Case {
    int count;
    std::vector<Page> pages;
  };
  const Case cases[] = {
      {13, {{" A)  FLUID VISCOSITY =  5.60E-05 (lbm/in*s)", 0, ""}}},
      {14,
       {{" A)  FLUID VISCOSITY =  5.60E-05 (lbm/in*s)", 24,
         " PAGE 1 OF 2 - PRESS ENTER ALONE FOR THE NEXT PAGE"},
        {" Q)  ELEMENT 13 K13     :D =  1.00E+00 USER DEFINED K =  1.00E+00", 10,
         " PAGE 2 OF 2 - PRESS ENTER ALONE FOR THE NEXT PAGE"}}},
      {40,
       {{" A)  FLUID VISCOSITY =  5.60E-05 (lbm/in*s)", 24,
         " PAGE 1 OF 3 - PRESS ENTER ALONE FOR THE NEXT PAGE"},
        {" Q)  ELEMENT 13 K13     :D =  1.00E+00 USER DEFINED K =  1.00E+00", 24,
         " PAGE 2 OF 3 - PRESS ENTER ALONE FOR THE NEXT PAGE"},
        {"33)  ELEMENT 29 K29     :D =  1.00E+00 USER DEFINED K =  1.00E+00", 20,
         " PAGE 3 OF 3 - PRESS ENTER ALONE FOR THE NEXT PAGE"}}},
  };
  for (const Case& c : cases) {
    setSystem(namedLosses(c.count));
    // Enter through every page and back to the first, then the accept key;
    // on a screen that fits, Enter alone is refused as before.
    const int acceptItem = c.count + 8;
    std::vector<std::string> typed(c.pages.size(), "");
    typed.push_back(acceptItem <= 26 ? std::string(1, static_cast<char>('A' + acceptItem - 1))
                                     : std::to_string(acceptItem));
    startTestConsole(typed);
    // Each page is looked at when the next answer is read.
    std::size_t shown = 0;
    setReadHook([&] {
      ASSERT_LT(shown, c.pages.size() + 1) << c.count;
      const Page& page = c.pages[shown % c.pages.size()];
      SCOPED_TRACE(std::to_string(c.count) + " elements, page " + std::to_string(shown + 1));
      EXPECT_EQ(screenLineTrimmed(1),
                "            ENTER THE LETTER CORRESPONDING TO THE INPUT DATA");
      EXPECT_EQ(screenLineTrimmed(4), page.firstItem);
      const int promptLine = page.hintLine == 0 ? kScreenLines : page.hintLine + 1;
      EXPECT_EQ(console.cursorLine(), promptLine);
      EXPECT_EQ(screenLineTrimmed(promptLine - (page.hintLine == 0 ? 1 : 2)).substr(3),
                "  INPUT DATA OK - DISPLAY RESULTS");
      if (page.hintLine != 0) {
        EXPECT_EQ(screenLineTrimmed(page.hintLine), page.hint);
      }
      ++shown;
    });
    int page = 0;
    int item = 0;
    EXPECT_EQ(showInputReview(session, page, item), std::nullopt);
    EXPECT_EQ(typedLinesLeft(), 0u) << c.count;
    EXPECT_EQ(shown, c.pages.size() + 1) << c.count;
  }
}

// Every key works on every page; after an item the review screen comes back
// on the page where it was chosen. Page 3: elements 29 to 40.
TEST_F(ReviewMenu, KeysWorkOnEveryPageAndThePageIsKept) {
  setSystem(namedLosses(kMaxElements));
  startTestConsole({"", "", "A", "0.5", "Q", "7", "S", "48"});
  EXPECT_EQ(editMenu(session), std::nullopt);
  EXPECT_EQ(typedLinesLeft(), 0u);
  EXPECT_EQ(model.viscosity, 0.5) << "A, shown on page 1";
  EXPECT_EQ(model.elements[13].diameter, 7) << "Q, shown on page 2";
  EXPECT_EQ(screenLineTrimmed(20), " PAGE 3 OF 3 - PRESS ENTER ALONE FOR THE NEXT PAGE");
  EXPECT_EQ(screenLineTrimmed(21), "  ? 48");
}

// Esc on an empty line leaves any screen opened from the menu, at any of its
// prompts, and the menu comes back with the model as it was: an add backed
// out adds nothing (and moves no element), a change left part-way keeps the
// values the element had. Chain: E pipe, F filter, G orifice; H flow, I
// delete, J add, K accept.
TEST_F(ReviewMenu, EscOnAnEmptyLineBacksOutOfAnyScreenOfAnItem) {
  const std::string esc = "\x1b";
  struct Case {
    const char* name;
    std::vector<std::string> typed;  // up to the Esc
  };
  const Case cases[] = {
      {"fluid value", {"A", esc}},
      {"fluid value after refused answers", {"C", "0", "-1", esc}},
      {"change screen part-way", {"E", "0.003", "7", esc}},
      {"orifice pair part-way", {"G", "0.6", esc}},
      {"flow-rate prompt", {"H", esc}},
      {"flow-rate prompt after a refused drop", {"H", "0", esc}},
      {"delete prompt", {"I", esc}},
      {"add: the place", {"J", esc}},
      {"add: the kind", {"J", "1", esc}},
      {"add: the flow equation", {"J", "0", "G", esc}},
      {"add: the name", {"J", "3", "K", esc}},
      {"add: the new element's values", {"J", "1", "A", "S", "0.5", esc}},
      {"typing taken back, then Esc again", {"A", "12\x1b\x1b"}},
  };
  for (const Case& c : cases) {
    setSystem({frictionPipe(),
               element('G', "FILTER  ", {{&E::filterCdA, 0.25}, {&E::filterCv, 12.5}}, 'a'),
               element('I', "ORIFICE ", {{&E::orificeDiameter, 0.5}, {&E::pipeDiameter, 1}})});
    calculationPass(model);
    const std::vector<std::string> before = everySlotAsFiled(model);
    const double drop = model.totalDrop;
    std::vector<std::string> typed = c.typed;
    typed.push_back("K");
    startTestConsole(typed);
    EXPECT_EQ(editMenu(session), std::nullopt);
    EXPECT_EQ(typedLinesLeft(), 0u) << c.name;
    EXPECT_EQ(everySlotAsFiled(model), before) << c.name;
    EXPECT_EQ(model.elementCount, 3) << c.name;
    EXPECT_EQ(model.totalDrop, drop) << c.name;
    EXPECT_EQ(screenLineTrimmed(1), "            ENTER THE LETTER CORRESPONDING TO THE INPUT DATA")
        << c.name << ": the review screen is drawn again";
  }
}

// Outside the screens of an item Esc on an empty line does nothing: the
// menu's own answer and the change screen run alone read on.
TEST_F(ReviewMenu, EscElsewhereIsNoAnswer) {
  setSystem({frictionPipe()});
  startTestConsole({"\x1b", "I"});
  EXPECT_EQ(editMenu(session), std::nullopt);
  EXPECT_EQ(typedLinesLeft(), 0u);
  EXPECT_EQ(screenLineTrimmed(13), "  ? I");
  startTestConsole(
      {"\x1b"
       "0.004",
       "S", "S", "S"});
  console.moveCursor(1, 10);
  session.elementSlot = 1;
  EXPECT_EQ(changeElementParameters(session), std::nullopt);
  EXPECT_EQ(typedLinesLeft(), 0u);
  EXPECT_EQ(model.elements[1].roughness, 0.004);
}

// ---------------------------------------------------------------- change screen

using ChangeElement = EditingScreens;

TEST_F(ChangeElement, AnEmptyAnswerOrSSkips) {
  for (const char* skip : {"", "  ", "S", "s"}) {
    setSystem({frictionPipe()});
    model.elements[1].tag = "OLD TAG ";
    runChange({skip, skip, skip, skip});
    const Element& e = model.elements[1];
    EXPECT_EQ(e.tag, "W. FRIC.") << "the fixed tag is written back";
    EXPECT_EQ(e.roughness, 0.0018) << skip;
    EXPECT_EQ(e.perimeter, 3.141592654) << skip;
    EXPECT_EQ(e.length, 100) << skip;
    EXPECT_EQ(e.diameter, 1) << skip;
  }
  EXPECT_EQ(screenLineTrimmed(11), "       ENTER NEW W. FRIC. PARAMETERS OR \"S\" TO SKIP.");
  EXPECT_EQ(screenLineTrimmed(12), "       NEW HYDRAULIC DIAMETER = s");
}

// A typo is no skip: the prompt is asked again in place, and the number
// typed then is taken.
TEST_F(ChangeElement, AnAnswerThatIsNoNumberIsAskedAgain) {
  for (const char* typo : {"4.O26", "3.5x", "1,5", "skip", "SS"}) {
    setSystem({frictionPipe()});
    runChange({typo, "0.004", "", "", typo, "2.5"});
    const Element& e = model.elements[1];
    EXPECT_EQ(e.roughness, 0.004) << typo;
    EXPECT_EQ(e.diameter, 2.5) << typo;
    EXPECT_EQ(screenLineTrimmed(13), "") << "every prompt stays on one line";
  }
}

TEST_F(ChangeElement, ValuesOutsideTheFieldsRuleAreAskedAgain) {
  setSystem({frictionPipe()});
  runChange({"-2", "0", "-1", "0", "S", "-100", "S", "0", "2.5"});
  const Element& e = model.elements[1];
  EXPECT_EQ(e.roughness, 0) << "a smooth wall is taken";
  EXPECT_EQ(e.perimeter, 3.141592654);
  EXPECT_EQ(e.length, 100);
  EXPECT_EQ(e.diameter, 2.5);
  EXPECT_EQ(screenLineTrimmed(13), "") << "every prompt stays on one line";
}

// The ratios keep to their kinds' ranges, the same as on the input screens.
TEST_F(ChangeElement, RatiosKeepToTheirKindsRange) {
  struct Case {
    char kind;
    double E::*ratio;
    std::vector<std::string> typed;
    double taken;
  };
  const Case cases[] = {
      {'D', &E::expansionRatio, {"S", "1.01", "-0.1", "1"}, 1},  // no change of section
      {'D', &E::expansionRatio, {"S", "0"}, 0},                  // into a large space
      {'E', &E::contractionRatio, {"S", "0", "1.5", "1"}, 1},    // 0 would close it
      {'F', &E::edgeRatio, {"S", "0.5", "-0.1", "0"}, 0},        // sharp edge to 0.2
      {'F', &E::edgeRatio, {"S", "0.2"}, 0.2},
      {'B', &E::bendAngle, {"S", "120", "-5", "0", "S"}, 0},  // 0 to 90 degrees
      {'B', &E::bendAngle, {"S", "90", "S"}, 90},
  };
  for (const Case& c : cases) {
    setSystem({element(c.kind, "        ",
                       {{&E::diameter, 1}, {&E::roughness, 0.0018}, {c.ratio, 0.5}})});
    runChange(c.typed);
    EXPECT_EQ(model.elements[1].*c.ratio, c.taken) << c.kind << " " << c.typed[1];
  }
}

// The contraction keeps the outlet diameter 1 and the ratio 0.5: its inlet
// was 2.
TEST_F(ChangeElement, ContractionFormsTheOutletDiameter) {
  struct Case {
    std::vector<std::string> typed;
    const char* diameter;  // inlet times ratio, to 15 decimals
    double ratio;
  };
  const Case cases[] = {
      {{"4", "0.25"}, "1.000000000000000", 0.25},           // both: new inlet times new ratio
      {{"4", "S"}, "2.000000000000000", 0.5},               // new inlet, stored ratio
      {{"S", "0.25"}, "0.500000000000000", 0.25},           // previous inlet 2, new ratio
      {{"S", "S"}, "1.000000000000000", 0.5},               // both kept
      {{"0", "3", "1.5", "0.8"}, "2.400000000000000", 0.8}  // refused values do not count
  };
  for (const Case& c : cases) {
    setSystem({element('E', "CONTRACT", {{&E::diameter, 1}, {&E::contractionRatio, 0.5}})});
    runChange(c.typed);
    EXPECT_TRUE(agrees(model.elements[1].diameter, c.diameter)) << c.typed[0] << " " << c.typed[1];
    EXPECT_EQ(model.elements[1].contractionRatio, c.ratio) << c.typed[0] << " " << c.typed[1];
  }
}

TEST_F(ChangeElement, OrificePairIsCheckedTogether) {
  struct Case {
    std::vector<std::string> typed;
    double orifice;
    double pipe = 1;
  };
  const Case cases[] = {
      {{"0.5", "1"}, 0.5},
      {{"0.8", "1", "0.4", "1"}, 0.4},  // ratio 0.8: both asked again
      {{"0.2", "S", "0.6", "S"}, 0.6},  // ratio 0.2 of the kept pipe
      {{"0.3", "1"}, 0.3},              // the ends of the range are taken
      {{"0.7", "1"}, 0.7},
      // Ends whose binary quotient lands a unit beyond them
      // (0.7000000000000001, 0.29999999999999993) are ends all the same.
      {{"0.07", "0.1"}, 0.07, 0.1},
      {{"0.051", "0.17"}, 0.051, 0.17},
      {{"0.71", "1", "0.29", "1", "0.5", "S"}, 0.5},  // just outside: asked again
      {{"S", "S"}, 0.5},                              // the stored pair re-checked
  };
  for (const Case& c : cases) {
    setSystem({element('I', "ORIFICE ", {{&E::orificeDiameter, 0.5}, {&E::pipeDiameter, 1}})});
    runChange(c.typed);
    EXPECT_EQ(model.elements[1].orificeDiameter, c.orifice) << c.typed[0];
    EXPECT_EQ(model.elements[1].pipeDiameter, c.pipe) << c.typed[0];
  }
  EXPECT_EQ(screenLineTrimmed(11), "       ENTER NEW ORIFICE  PARAMETERS OR \"S\" TO SKIP.");
  EXPECT_EQ(screenLineTrimmed(12), "       0.7 > (ORIFICE DIA / PIPE DIA) > 0.3");
  EXPECT_EQ(screenLineTrimmed(13), "       ENTER ORIFICE DIAMETER = S");
  EXPECT_EQ(screenLineTrimmed(14), "       ENTER PIPE DIAMETER = S");
}

TEST_F(ChangeElement, RefusedPipeDiameterIsAskedOnTheNextLine) {
  setSystem({element('I', "ORIFICE ", {{&E::orificeDiameter, 0.5}, {&E::pipeDiameter, 1}})});
  runChange({"0.6", "0", "-1", "1.2"});
  EXPECT_EQ(model.elements[1].pipeDiameter, 1.2);
  EXPECT_EQ(screenLineTrimmed(14), "       ENTER PIPE DIAMETER = 0");
  EXPECT_EQ(screenLineTrimmed(15), "       ENTER PIPE DIAMETER = -1");
  EXPECT_EQ(screenLineTrimmed(16), "       ENTER PIPE DIAMETER = 1.2");
}

// A pipe diameter of 0 gives no ratio: the pair is asked again until one
// is given, instead of dividing by it.
TEST_F(ChangeElement, OrificeWithZeroPipeIsAskedAgain) {
  setSystem({element('I', "ORIFICE ", {{&E::orificeDiameter, 0.5}, {&E::pipeDiameter, 0}})});
  runChange({"S", "S", "S", "1"});
  EXPECT_EQ(model.elements[1].pipeDiameter, 1);
}

TEST_F(ChangeElement, FilterAndValveAskTheirChosenCoefficient) {
  setSystem({element('G', "X", {{&E::filterCdA, 0.25}, {&E::filterCv, 12.5}}, 'b')});
  runChange({"7"});
  EXPECT_EQ(model.elements[1].filterCv, 7);
  EXPECT_EQ(model.elements[1].filterCdA, 0.25);
  EXPECT_EQ(screenLineTrimmed(11), "       ENTER NEW FILTER   PARAMETERS OR \"S\" TO SKIP.");
  EXPECT_EQ(screenLineTrimmed(12), "       NEW FILTER CV = 7");

  setSystem({element('h', "X", {{&E::valveCdA, 0.3}, {&E::valveCv, 3}}, 'A')});
  runChange({"0", "0.4"});
  EXPECT_EQ(model.elements[1].valveCdA, 0.4);
  EXPECT_EQ(model.elements[1].valveCv, 3);
  EXPECT_EQ(screenLineTrimmed(12), "       NEW VALVE CDA = 0.4");
}

TEST_F(ChangeElement, UserLossKeepsItsName) {
  setSystem({userLoss("PUMP    ", 1, 0.5)});
  runChange({"S", "2"});
  EXPECT_EQ(model.elements[1].tag, "PUMP    ");
  EXPECT_EQ(model.elements[1].userK, 2);
  EXPECT_EQ(screenLineTrimmed(11), "       ENTER NEW PUMP     PARAMETERS OR \"S\" TO SKIP.");
}

// A zero the computation would divide by cannot be kept by a skip; a zero
// that does no harm (an expansion ratio, a roughness) can.
TEST_F(ChangeElement, ZeroDivisorCannotBeSkipped) {
  setSystem({element('D', "EXPAN.  ", {})});
  runChange({"S", "2", "S"});
  EXPECT_EQ(model.elements[1].diameter, 2);
  EXPECT_EQ(model.elements[1].expansionRatio, 0);

  setSystem({element('E', "CONTRACT", {})});
  runChange({"S", "2", "S", "0.5"});
  EXPECT_EQ(model.elements[1].diameter, 1);

  setSystem({element('J', "GRAD EXP", {{&E::diameter, 1}, {&E::exitDiameter, 2}})});
  runChange({"S", "S", "S", "4"});
  EXPECT_EQ(model.elements[1].coneLength, 4);
}

// ---------------------------------------------------------------- add and delete

std::vector<Element> threeTagged() {
  return {userLoss("ONE     ", 1, 1), frictionPipe(),
          element('g', "FILTER  ", {{&E::filterCdA, 0.25}, {&E::filterCv, 12.5}}, 'B')};
}

using DeleteElement = EditingScreens;

TEST_F(DeleteElement, ClosesTheGap) {
  setSystem(threeTagged());
  startTestConsole({"0", "4", "x", "1"});
  EXPECT_EQ(deleteElement(session), std::nullopt);
  EXPECT_EQ(typedLinesLeft(), 0u);
  EXPECT_EQ(screenLineTrimmed(5), "            ENTER THE ELEMENT NUMBER YOU WISH TO DELETE");
  EXPECT_EQ(screenLineTrimmed(6), "             1.)  ONE       ELEMENT");
  EXPECT_EQ(screenLineTrimmed(8), "             3.)  FILTER    ELEMENT");
  EXPECT_EQ(screenLineTrimmed(9), "             ?  1");
  ASSERT_EQ(model.elementCount, 2);
  EXPECT_EQ(model.elements[1].kindLetter, 'A');
  EXPECT_EQ(model.elements[1].diameter, 1);
  const Element& filter = model.elements[2];
  EXPECT_EQ(filter.kindLetter, 'g');
  EXPECT_EQ(filter.tag, "FILTER  ");
  EXPECT_EQ(filter.filterEquation, 'B');
  EXPECT_EQ(filter.filterCdA, 0.25);
  EXPECT_EQ(filter.filterCv, 12.5);
}

TEST_F(DeleteElement, LastElementsAndEmptyChain) {
  setSystem(threeTagged());
  startTestConsole({"3"});
  EXPECT_EQ(deleteElement(session), std::nullopt);
  EXPECT_EQ(model.elementCount, 2);
  EXPECT_EQ(model.elements[2].tag, "W. FRIC.");

  setSystem({frictionPipe()});
  startTestConsole({"1"});
  EXPECT_EQ(deleteElement(session), std::nullopt);
  EXPECT_EQ(model.elementCount, 0);

  startTestConsole({"anything"});
  EXPECT_EQ(deleteElement(session), std::nullopt);
  EXPECT_EQ(typedLinesLeft(), 0u) << "one Enter ends the notice";
  EXPECT_EQ(model.elementCount, 0);
  EXPECT_EQ(screenLineTrimmed(5),
            "            THERE ARE NO ELEMENTS TO DELETE - PRESS ENTER TO CONTINUE");
}

// 19 elements put the number prompt on line 25: refused numbers are asked
// again there without scrolling the list.
TEST_F(DeleteElement, RefusedNumbersOnTheLastLineAreAskedInPlace) {
  setSystem(std::vector<Element>(19, userLoss("LOSS    ", 1, 1)));
  startTestConsole({"0", "", "20", "abc", "19"});
  EXPECT_EQ(deleteElement(session), std::nullopt);
  EXPECT_EQ(typedLinesLeft(), 0u);
  EXPECT_EQ(model.elementCount, 18);
  // Only the Enter of the accepted number has scrolled, by one line.
  EXPECT_EQ(screenLineTrimmed(4), "            ENTER THE ELEMENT NUMBER YOU WISH TO DELETE");
  EXPECT_EQ(screenLineTrimmed(23), "             19.)  LOSS      ELEMENT");
  EXPECT_EQ(screenLineTrimmed(24), "             ?  19");
}

using AddElement = EditingScreens;

TEST_F(AddElement, BeforeTheFirstRenumbersEveryElement) {
  setSystem(threeTagged());
  // The letter after the last kind's is no kind, and is asked again.
  const std::string noKind(1, static_cast<char>(elementKinds().back().letter + 1));
  startTestConsole({"-1", "4", "0", noKind, "", "k", "ABCDEFGHIJ", "2", "0.5"});
  EXPECT_EQ(addElement(session), std::nullopt);
  EXPECT_EQ(typedLinesLeft(), 0u);
  ASSERT_EQ(model.elementCount, 4);
  EXPECT_EQ(model.elements[1].kindLetter, 'k');
  EXPECT_EQ(model.elements[1].tag, "ABCDEFGH");
  EXPECT_EQ(model.elements[1].diameter, 2);
  EXPECT_EQ(model.elements[1].userK, 0.5);
  EXPECT_EQ(model.elements[2].tag, "ONE     ");
  EXPECT_EQ(model.elements[3].kindLetter, 'A');
  EXPECT_EQ(model.elements[4].filterCv, 12.5);
  // The name screen, then the change screen's header on line 11.
  EXPECT_EQ(screenLineTrimmed(8), "        ENTER A 8 CHARACTER NAME FOR THIS ELEMENT");
  EXPECT_EQ(screenLineTrimmed(9), "          ? ABCDEFGHIJ");
  EXPECT_EQ(screenLineTrimmed(11), "       ENTER NEW ABCDEFGH PARAMETERS OR \"S\" TO SKIP.");
}

TEST_F(AddElement, ShortNameIsFilledWithBlanks) {
  setSystem({frictionPipe()});
  startTestConsole({"1", "K", "ABC", "2", "0.5"});
  EXPECT_EQ(addElement(session), std::nullopt);
  EXPECT_EQ(model.elements[2].tag, "ABC     ");
}

TEST_F(AddElement, KindScreenAfterTheLastElement) {
  std::vector<Element> chain(10, frictionPipe());
  setSystem(chain);
  startTestConsole({"10", "d", "3", "0.5"});
  EXPECT_EQ(addElement(session), std::nullopt);
  EXPECT_EQ(typedLinesLeft(), 0u);
  EXPECT_EQ(screenLineTrimmed(2), "        NEW SECTION NUMBER 11");
  EXPECT_EQ(screenLineTrimmed(3), "      ENTER THE TYPE OF PRESSURE LOSS");
  EXPECT_EQ(screenLineTrimmed(4), "        A) PIPE - WALL FRICTION LOSS");
  EXPECT_NE(screenLineHolding("        K) USER DEFINED LOSS #1"), 0);
  // The question below the menu, the change prompts below the question.
  const int question = screenLineHolding("        ? d");
  ASSERT_NE(question, 0);
  EXPECT_EQ(screenLineTrimmed(question - 1), "");
  EXPECT_EQ(screenLineTrimmed(question + 2),
            "       ENTER NEW EXPAN.   PARAMETERS OR \"S\" TO SKIP.");
  ASSERT_EQ(model.elementCount, 11);
  EXPECT_EQ(model.elements[11].kindLetter, 'd');
  EXPECT_EQ(model.elements[11].diameter, 3);
  EXPECT_EQ(model.elements[11].expansionRatio, 0.5);
  EXPECT_EQ(model.elements[10].diameter, 1);
}

TEST_F(AddElement, FilterBringsTheEquationScreen) {
  setSystem({frictionPipe(), frictionPipe()});
  startTestConsole({"2", "g", "C", "", "b", "5"});
  EXPECT_EQ(addElement(session), std::nullopt);
  EXPECT_EQ(typedLinesLeft(), 0u);
  const Element& e = model.elements[3];
  EXPECT_EQ(e.kindLetter, 'g');
  EXPECT_EQ(e.filterEquation, 'b');
  EXPECT_EQ(e.filterCv, 5);
  EXPECT_EQ(e.tag, "FILTER  ");
  EXPECT_EQ(screenLineTrimmed(8), "        CHOOSE THE TYPE OF FLOW EQUATION TO USE");
  EXPECT_EQ(screenLineTrimmed(11), "          ? b");
  EXPECT_EQ(screenLineTrimmed(13), "       ENTER NEW FILTER   PARAMETERS OR \"S\" TO SKIP.");
  EXPECT_EQ(screenLineTrimmed(14), "       NEW FILTER CV = 5");
}

// The new slot still holds the element that moved out of it: skipping every
// prompt gives a copy of it.
TEST_F(AddElement, SkippedValuesKeepWhatTheSlotHeld) {
  setSystem({frictionPipe(), userLoss("TWO     ", 3, 0.25)});
  model.elements[2].kindLetter = 'k';
  startTestConsole({"1", "K", "NEW", "S", "S"});
  EXPECT_EQ(addElement(session), std::nullopt);
  ASSERT_EQ(model.elementCount, 3);
  EXPECT_EQ(model.elements[2].tag, "NEW     ");
  EXPECT_EQ(model.elements[2].diameter, 3);
  EXPECT_EQ(model.elements[2].userK, 0.25);
  EXPECT_EQ(model.elements[3].tag, "TWO     ");
  EXPECT_EQ(model.elements[3].kindLetter, 'k');
}

TEST_F(AddElement, FullTableChangesNothing) {
  std::vector<Element> chain(kMaxElements, frictionPipe());
  setSystem(chain);
  startTestConsole({""});
  EXPECT_EQ(addElement(session), std::nullopt);
  EXPECT_EQ(typedLinesLeft(), 0u);
  EXPECT_EQ(model.elementCount, kMaxElements);
  EXPECT_EQ(screenLineTrimmed(5),
            "            THE ELEMENT TABLE IS FULL (40 ELEMENTS) - PRESS ENTER TO CONTINUE");
}

// ---------------------------------------------------------------- flow solver

// Every kind after the two friction kinds, without the element of no kind:
// loss coefficients that do not depend on the flow.
std::vector<Element> squareLawChain() {
  std::vector<Element> chain = everyKind();
  chain.erase(chain.begin(), chain.begin() + 2);
  chain.pop_back();
  return chain;
}

using FlowSolver = EditingScreens;

TEST_F(FlowSolver, SquareLawSystemIsMetInOnePass) {
  setSystem(squareLawChain());
  startTestConsole({});
  calculationPass(model);
  const double drop = model.totalDrop;
  ASSERT_TRUE(agrees(drop, worked::kSquareLawTotal));
  // Twice the drop: the flow grows by the square root of 2, and the drop is
  // twice the chain's worked total.
  const FlowSearchResult result = searchFlowRate(model, 2 * drop);
  EXPECT_EQ(result.outcome, FlowSearchOutcome::met);
  EXPECT_EQ(result.passes, 1);
  EXPECT_TRUE(agrees(result.system.massFlow, "1.414213562"));
  EXPECT_TRUE(agrees(result.system.totalDrop / 2, worked::kSquareLawTotal));
  EXPECT_EQ(model.massFlow, 1) << "the search works on a copy";
}

TEST_F(FlowSolver, PromptRefusesDropsOfZeroAndBelow) {
  setSystem(squareLawChain());
  startTestConsole({"0", "-5", "abc", "0.5"});
  calculationPass(model);
  EXPECT_EQ(solveFlowRate(session), std::nullopt);
  EXPECT_EQ(typedLinesLeft(), 0u);
  EXPECT_EQ(session.allowedDrop, 0.5);
  EXPECT_TRUE(agrees(model.totalDrop, "0.500000000"));
  EXPECT_EQ(screenLineTrimmed(10),
            "            ENTER THE TOTAL PRESSURE DROP TO BE ALLOWED (PSI) = 0.5");
}

TEST_F(FlowSolver, FrictionSystemIsMetWithinTheTolerance) {
  setSystem({frictionPipe(), frictionPipe(), squareLawChain()[0]});
  startTestConsole({});
  calculationPass(model);
  FlowSearchResult result = searchFlowRate(model, 3);
  ASSERT_EQ(result.outcome, FlowSearchOutcome::met);
  EXPECT_GT(result.passes, 1) << "the friction factor changes with the flow";
  EXPECT_LT(std::fabs(result.system.totalDrop - 3), 0.01);
  const double found = result.system.totalDrop;
  calculationPass(result.system);
  EXPECT_TRUE(sameBits(result.system.totalDrop, found))
      << "the elements are those of the flow found";
}

// A drop that the model's start values cannot scale (an empty chain's 0
// left in totalDrop) is first computed at the present flow.
TEST_F(FlowSolver, StaleZeroDropIsComputedFirst) {
  setSystem({frictionPipe()});
  model.totalDrop = 0;
  const FlowSearchResult result = searchFlowRate(model, 1);
  EXPECT_EQ(result.outcome, FlowSearchOutcome::met);
  EXPECT_LT(std::fabs(result.system.totalDrop - 1), 0.01);
}

// Laminar friction factor 64/Re below Re 3000, the turbulent one above: the
// drop jumps there, and no flow gives a drop inside the jump.
TEST_F(FlowSolver, DropInsideTheLaminarJumpPutsEverythingBack) {
  Element pipe = frictionPipe();
  pipe.roughness = 0.0001;
  pipe.length = 1e5;
  setSystem({pipe});
  startTestConsole({});
  const double jumpFlow = 3000 * model.viscosity * 1 * 3.141592654 / 4;  // Re = 3000
  model.massFlow = jumpFlow * 0.999;
  calculationPass(model);
  const double laminarTop = model.totalDrop;
  model.massFlow = jumpFlow * 1.001;
  calculationPass(model);
  const double turbulentBottom = model.totalDrop;
  ASSERT_GT(turbulentBottom, laminarTop * 1.5);

  model.massFlow = 1;
  calculationPass(model);
  const SystemModel before = model;
  const std::string allowed = std::to_string((laminarTop + turbulentBottom) / 2);
  startTestConsole({allowed, ""});
  EXPECT_EQ(solveFlowRate(session), std::nullopt);
  EXPECT_EQ(typedLinesLeft(), 0u) << "the notice waits for Enter";
  EXPECT_EQ(
      screenLineTrimmed(10).substr(0, 66),
      "            ENTER THE TOTAL PRESSURE DROP TO BE ALLOWED (PSI) = " + allowed.substr(0, 2));
  EXPECT_EQ(screenLineTrimmed(12), "            NO FLOW RATE GIVES THIS TOTAL PRESSURE DROP");
  EXPECT_EQ(screenLineTrimmed(13), "            THE MASS FLOW RATE IS LEFT AS IT WAS");
  EXPECT_EQ(screenLineTrimmed(15), "            PRESS ENTER TO CONTINUE");
  EXPECT_EQ(model.massFlow, before.massFlow);
  EXPECT_EQ(model.totalDrop, before.totalDrop);
  EXPECT_EQ(model.elements[1].result.reynolds, before.elements[1].result.reynolds);
  EXPECT_EQ(model.elements[1].result.friction, before.elements[1].result.friction);
  EXPECT_EQ(model.elements[1].result.drop, before.elements[1].result.drop);

  EXPECT_EQ(searchFlowRate(model, (laminarTop + turbulentBottom) / 2).passes, kMostSolverPasses);
}

// The volume-flow equation of a filter or valve has always moved the cursor
// down one line in every pass of the search; the mass-flow equation and the
// other kinds move nothing.
TEST_F(FlowSolver, VolumeFlowFiltersMoveTheCursorInEveryPass) {
  struct Case {
    std::vector<Element> chain;
    int linesDown;
  };
  const Element volumeFilter = element('G', "FILTER  ", {{&E::filterCv, 1}}, 'B');
  const Element volumeValve = element('h', "VALVE   ", {{&E::valveCv, 2}}, 'b');
  const Element massFilter = element('G', "FILTER  ", {{&E::filterCdA, 1}}, 'a');
  const Case cases[] = {
      {{volumeFilter}, 1},
      {{volumeFilter, volumeValve, userLoss("LOSS    ", 1, 1)}, 2},
      {{massFilter, userLoss("LOSS    ", 1, 1)}, 0},
  };
  for (const Case& c : cases) {
    setSystem(c.chain);
    calculationPass(model);
    startTestConsole({std::to_string(4 * model.totalDrop)});
    EXPECT_EQ(solveFlowRate(session), std::nullopt);
    EXPECT_TRUE(agrees(model.massFlow, "2.000000")) << "met in one pass";
    EXPECT_EQ(console.cursorLine(), 10 + c.linesDown) << c.linesDown;
    EXPECT_EQ(console.cursorColumn(), 1);
  }

  // The 200 passes of a search that meets nothing scroll the prompt away.
  Element pipe = frictionPipe();
  pipe.roughness = 0.0001;
  pipe.length = 1e5;
  setSystem({pipe, volumeFilter});
  const double jumpFlow = 3000 * model.viscosity * 1 * 3.141592654 / 4;  // Re = 3000
  model.massFlow = jumpFlow * 0.999;
  calculationPass(model);
  const double laminarTop = model.totalDrop;
  model.massFlow = jumpFlow * 1.001;
  calculationPass(model);
  const double insideTheJump = (laminarTop + model.totalDrop) / 2;
  startTestConsole({std::to_string(insideTheJump), ""});
  EXPECT_EQ(solveFlowRate(session), std::nullopt);
  EXPECT_EQ(screenLineTrimmed(10), "");
  EXPECT_EQ(screenLineTrimmed(12), "            NO FLOW RATE GIVES THIS TOTAL PRESSURE DROP");
}

TEST_F(FlowSolver, SystemsWithoutAFlowAreReported) {
  struct Case {
    std::vector<Element> chain;
    FlowSearchOutcome outcome;
    const char* notice;
  };
  const Case cases[] = {
      {{}, FlowSearchOutcome::noElements, "            THE SYSTEM HAS NO ELEMENTS"},
      {{userLoss("ZERO    ", 1, 0)},
       FlowSearchOutcome::notMet,
       "            NO FLOW RATE GIVES THIS TOTAL PRESSURE DROP"},
      {{userLoss("RISE    ", 1, -0.5)},
       FlowSearchOutcome::notMet,
       "            NO FLOW RATE GIVES THIS TOTAL PRESSURE DROP"},
      {{userLoss("OK      ", 1, 1), userLoss("NO DIA  ", 0, 1)},
       FlowSearchOutcome::elementUndefined,
       "            AN ELEMENT OF THE SYSTEM CANNOT BE COMPUTED"},
  };
  for (const Case& c : cases) {
    setSystem(c.chain);
    startTestConsole({});
    calculationPass(model);
    const double drop = model.totalDrop;
    EXPECT_EQ(searchFlowRate(model, 1).outcome, c.outcome) << c.notice;

    startTestConsole({"1", ""});
    EXPECT_EQ(solveFlowRate(session), std::nullopt);
    EXPECT_EQ(screenLineTrimmed(12), c.notice);
    EXPECT_EQ(model.massFlow, 1) << c.notice;
    if (std::isnan(drop)) {
      EXPECT_TRUE(std::isnan(model.totalDrop));
    } else {
      EXPECT_EQ(model.totalDrop, drop) << c.notice;
    }
  }
}

}  // namespace
}  // namespace kirnov
