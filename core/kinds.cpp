/*
 * Holds what sets one element kind apart from another as data: its loss routine, its texts, and
 * the Element fields it stores, shows, asks for and moves. The fields are pointers to members, so
 * one loop over a list can serve any kind once it is given an Element. The table is built on the
 * first call of elementKinds, and findKind turns a letter into an entry by its position. For the
 * kinds with an equation letter, chosenCoefficient then picks the field that letter selects.
 */
#include "core/kinds.h"

#include "calc/elements.h"
#include "core/dialogue.h"

namespace kirnov {

namespace {

using E = Element;
constexpr ChangeRule kPositive = ChangeRule::positive;
constexpr ChangeRule kRatio = ChangeRule::ratioBelowOne;

// These two stay at namespace scope because the table keeps their addresses, which must remain
// valid as long as the table does.
const EquationFields kFilterEquation{&E::filterEquation, &E::filterCdA, &E::filterCv, "FILTER"};
const EquationFields kValveEquation{&E::valveEquation, &E::valveCdA, &E::valveCv, "VALVE"};

std::array<ElementKind, 11> buildKinds() {
  // The outer braces are for std::array, the inner ones for the plain array inside it.
  return {{
      {'A', "A) PIPE - WALL FRICTION LOSS ", frictionLossTerm, "W. FRIC.",
       {&E::roughness, &E::perimeter, &E::length, &E::diameter},
       {{"EPS=", &E::roughness}, {" P=", &E::perimeter}, {" L=", &E::length}, {" D=", &E::diameter}},
       {{"       NEW ROUGHNESS HEIGHT = ", &E::roughness, kPositive},
        {"       NEW PERIMETER = ", &E::perimeter, kPositive},
        {"       NEW LENGTH = ", &E::length, kPositive},
        {"       NEW HYDRAULIC DIAMETER = ", &E::diameter, kPositive}},
       ChangeStyle::plain,
       {&E::roughness, &E::perimeter, &E::length, &E::diameter},
       nullptr},
      {'B', "B) SHARP TURN 0 - 90 DEG ", miterBendLossTerm, "SH. BEND",
       {&E::roughness, &E::bendAngle, &E::diameter},
       {{"EPS=", &E::roughness}, {" ANGLE=", &E::bendAngle}, {" D=", &E::diameter}},
       {{"       NEW ROUGHNESS HEIGHT = ", &E::roughness, kPositive},
        {"       NEW BEND ANGLE = ", &E::bendAngle, kPositive},
        {"       NEW DIAMETER = ", &E::diameter, kPositive}},
       ChangeStyle::plain,
       {&E::roughness, &E::bendAngle, &E::diameter},
       nullptr},
      {'C', "C) SMOOTH TURN ", smoothBendLossTerm, "SMTH 90 ",
       {&E::roughness, &E::bendRadius, &E::diameter},
       {{"EPS=", &E::roughness}, {" RADIUS=", &E::bendRadius}, {" D=", &E::diameter}},
       {{"       NEW ROUGHNESS HEIGHT = ", &E::roughness, kPositive},
        {"       NEW BEND RADIUS = ", &E::bendRadius, kPositive},
        {"       NEW DIAMETER = ", &E::diameter, kPositive}},
       ChangeStyle::plain,
       {&E::roughness, &E::bendRadius, &E::diameter},
       nullptr},
      {'D', "D) EXPANSION ", expansionLossTerm, "EXPAN.  ",
       {&E::diameter, &E::expansionRatio},
       {{"D = ", &E::diameter}, {" EXPANSION RATIO = ", &E::expansionRatio}},
       {{"       NEW INLET (SMALLEST) DIAMETER = ", &E::diameter, kPositive},
        {"       NEW DIA EXPANSION RATIO (0 - 1) = ", &E::expansionRatio, kRatio}},
       ChangeStyle::plain,
       {&E::diameter, &E::expansionRatio},
       nullptr},
      {'E', "E) CONTRACTION ", contractionLossTerm, "CONTRACT",
       {&E::diameter, &E::contractionRatio},
       {{"D=", &E::diameter}, {" CONTRACTION RATIO = ", &E::contractionRatio}},
       {{"       NEW INLET (LARGEST) DIAMETER = ", &E::diameter, kPositive},
        {"       NEW DIA CONTRACTION RATIO (0 - 1) = ", &E::contractionRatio, kRatio}},
       ChangeStyle::contraction,
       {&E::diameter, &E::contractionRatio},
       nullptr},
      {'F', "F) ENTRANCE ", entranceLossTerm, "ENTRANCE",
       {&E::edgeRatio, &E::diameter},
       {{"EDGE RAD TO DIA RATIO = ", &E::edgeRatio}, {" D=", &E::diameter}},
       {{"       NEW DIAMETER = ", &E::diameter, kPositive},
        {"       NEW ENTRANCE EDGE RADIUS TO DIA RATIO = ", &E::edgeRatio, kPositive}},
       ChangeStyle::plain,
       {&E::edgeRatio, &E::diameter},
       nullptr},
      {'G', "G) FILTER ", filterLossTerm, "FILTER  ", {}, {}, {}, ChangeStyle::plain,
       {&E::filterCdA, &E::filterCv}, &kFilterEquation},
      {'H', "H) VALVE ", valveLossTerm, "VALVE   ", {}, {}, {}, ChangeStyle::plain,
       {&E::valveCdA, &E::valveCv}, &kValveEquation},
      {'I', "I) SHARP EDGE ORIFICE ", orificeLossTerm, "ORIFICE ",
       {&E::orificeDiameter, &E::pipeDiameter},
       {{"ORIFICE DIA = ", &E::orificeDiameter}, {" PIPE DIA = ", &E::pipeDiameter}},
       {{"       ENTER ORIFICE DIAMETER = ", &E::orificeDiameter, kPositive},
        {"       ENTER PIPE DIAMETER = ", &E::pipeDiameter, kPositive}},
       ChangeStyle::orifice,
       {&E::orificeDiameter, &E::pipeDiameter, &E::diameter},
       nullptr},
      {'J', "J) GRADUAL EXPANSION ", gradualExpansionLossTerm, "GRAD EXP",
       {&E::diameter, &E::exitDiameter, &E::coneLength},
       {{"ENTR D =", &E::diameter}, {" EX D =", &E::exitDiameter}, {" LENGTH= ", &E::coneLength}},
       {{"       NEW ENTRANCE DIA. = ", &E::diameter, kPositive},
        {"       NEW EXIT DIA = ", &E::exitDiameter, kPositive},
        {"       NEW CONE LENGTH = ", &E::coneLength, kPositive}},
       ChangeStyle::plain,
       {&E::diameter, &E::exitDiameter, &E::coneLength},
       nullptr},
      {'K', "K) USER DEFINED LOSS #1", userLossTerm, nullptr,
       {&E::userK, &E::diameter},
       {{"D = ", &E::diameter}, {" USER DEFINED K = ", &E::userK}},
       {{"       NEW DIAMETER = ", &E::diameter, kPositive},
        {"       NEW K = ", &E::userK, kPositive}},
       ChangeStyle::plain,
       {&E::userK, &E::diameter},
       nullptr},
  }};
}

}  // namespace

const std::array<ElementKind, 11>& elementKinds() {
  // Built once, on the first call, and kept until the program ends, so references and the pointers
  // from findKind stay valid between calls.
  static const std::array<ElementKind, 11> kinds = buildKinds();
  return kinds;
}

const ElementKind* findKind(char letter) {
  const char c = upper(letter);
  // The range check comes before the subtraction, so the index lies between 0 and 10: 'd' becomes
  // 'D' and gives 3, while '?' gives nullptr.
  if (c < 'A' || c > 'K') return nullptr;
  return &elementKinds()[static_cast<std::size_t>(c - 'A')];
}

// The result names a field, not a value: the caller applies it to an Element, and must test for
// nullptr first, because an equation letter other than A or B selects no coefficient.
RealField chosenCoefficient(const EquationFields& equation, char letter) {
  switch (upper(letter)) {
    case 'A':
      return equation.cdA;
    case 'B':
      return equation.cv;
    default:
      return nullptr;
  }
}

}  // namespace kirnov
