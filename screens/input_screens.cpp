// The input screen of every element kind: the screen of a new element in the
// system definition, which asks for the kind's inputs and stores them with
// the kind's tag. The element is computed afterwards, by the caller.
#include <string>
#include <string_view>

#include "calculation/elements.h"
#include "calculation/fits.h"
#include "calculation/kinds.h"
#include "console/console.h"
#include "console/dialogue.h"
#include "data/kind_records.h"
#include "model/format.h"
#include "model/model.h"
#include "screens/element_screens.h"
#include "screens/field_units.h"
#include "screens/kind_texts.h"
#include "screens/session.h"

namespace kirnov {

namespace {

const FieldRule& ruleOf(char letter, std::string_view key) {
  return findField(*findKind(letter), key)->rule;
}

// A prompt takes the values its field's rule takes, typed bare or with a
// unit of the field's quantity.
NumberCheck keepsRuleOf(char letter, std::string_view key) {
  const InputField& field = *findField(*findKind(letter), key);
  const FieldRule rule = field.rule;
  return withUnits([rule](double value) { return keepsTo(rule, value); },
                   fieldQuantity(field.quantity));
}

// The friction kinds take only a diameter for which the friction factor is
// defined with the roughness given and the fluid data as they stand.
NumberCheck frictionDiameterOf(Session& session, char letter, const Element& element) {
  const FieldRule rule = ruleOf(letter, "diameter");
  return withUnits(
      [rule, &element, &session](double diameter) {
        return keepsTo(rule, diameter) &&
               frictionDefinedFor(fluidOf(session.model), element.roughness, diameter);
      },
      fieldQuantity(InputQuantity::length));
}

// Head of every element input screen: the screen cleared, line 5 empty, on
// line 6 "        SECTION #", the element number in 2 columns and the kind's
// own words, then the empty line 7.
void showSectionTitle(Session& session, int number, std::string_view kindWords) {
  session.console.clearScreen();
  session.console.moveCursor(10, 5);
  session.console.writeLineEnd();
  session.console.writeText("        SECTION #");
  session.console.writeText(formatInteger(number, 2));
  session.console.writeText(kindWords);
  session.console.writeLineEnd();
  session.console.writeLineEnd();
}

void setFixedTag(char letter, Element& element) {
  element.elemTag = recordOf(*findKind(letter)).tag;
}

// The coefficient's explanation block from line 13 and its prompt; the whole
// block is written again after an answer that is no number or that the
// coefficient's rule refuses.
Asked askCoefficient(Session& session, const ElementKind& kind, bool volumeFlow, Element& element) {
  const EquationChoice& equation = *kind.equation;
  const std::string word = textsOf(kind).word;
  const InputField& coefficient = *findField(kind, volumeFlow ? "cv" : "cda");
  const FieldRule rule = coefficient.rule;
  for (;;) {
    session.console.moveCursor(1, 13);
    int promptLine = 0;
    std::string_view prompt;
    if (volumeFlow) {
      session.console.writeLine("        ENTER THE Cv COEF. FOR THE " + word + " ");
      session.console.writeLine("        USING THE EQU.  Q = Cv * SQRT(DP / SG)");
      session.console.writeLine("         WHERE Q = VOLUMETRIC FLOW (GPM)");
      session.console.writeLine("               Cv = VALVE COEFFICIENT");
      session.console.writeLine("               DP = PRESSURE DROP ACROSS " + word + " (PSI)");
      session.console.writeLine("               SG = SPECIFIC GRAVITY OF FLUID");
      prompt = "               Cv =                ";
      promptLine = 20;
    } else {
      session.console.writeLine("        ENTER THE EQUIVALENT CdA FOR THE " + word + " ");
      session.console.writeLine("        USING THE EQU. MDOT = Cd*A*SQRT(2*gc*RHO*DP)");
      session.console.writeLine("         WHERE MDOT = MASS FLOWRATE (LBM/S)");
      session.console.writeLine("               CdA = EQUIVALENT CdA FOR " + word + " (SQ. IN)");
      session.console.writeLine("               DP = PRESSURE DROP ACROSS " + word + " (PSI)");
      session.console.writeLine("               RHO = FLUID DENSITY (LBM/IN^3)");
      session.console.writeLine("               gc = CONSTANT IN NEWTONS LAW (LBM*IN/LBF*S^2)");
      prompt = "               CdA = ";
      promptLine = 21;
    }
    session.console.writeLineEnd();
    session.console.writeText(prompt);
    session.console.moveCursor(columnAfter(prompt), promptLine);
    double& field =
        element.*(volumeFlow ? equation.volumeFlowCoefficient : equation.massFlowCoefficient);
    const ReadStatus status = readFieldNumber(session.console.keyboard(),
                                              fieldQuantity(coefficient.quantity), nullptr, field);
    session.console.keyboard().endLine();
    if (const Asked unanswered = session.console.unanswered()) return unanswered;
    if (status == ReadStatus::ok && keepsTo(rule, field)) return std::nullopt;
  }
}

// Filter and valve: the equation letter, drawn again until it is A or B in
// either case, then the coefficient of that equation.
Asked flowCoefficientScreen(Session& session, char letter, int number, Element& element) {
  const ElementKind& kind = *findKind(letter);
  const EquationChoice& equation = *kind.equation;
  setFixedTag(letter, element);
  showSectionTitle(session, number, std::string(" ") + textsOf(kind).word + " LOSS TERM");
  char& equationLetter = element.*equation.letter;
  do {
    if (const Asked unanswered = readFlowEquationAnswer(session, equationLetter)) return unanswered;
  } while (chosenCoefficient(equation, equationLetter) == nullptr);
  return askCoefficient(session, kind, flowEquationOf(equationLetter) == FlowEquation::volumeFlow,
                        element);
}

Asked askUserLossName(Session& session, int number, Element& element) {
  session.console.clearScreen();
  session.console.moveCursor(1, 5);
  session.console.writeText("        ENTER THE NAME OF THIS ELEMENT - ");
  element.elemTag = paddedTag(session.console.keyboard().readText(kTagLength));
  session.console.keyboard().endLine();
  if (const Asked unanswered = session.console.unanswered()) return unanswered;
  // Line 6 stays empty below the name, unless a long answer ran on into it:
  // the title goes on line 7 however far the answer's echo reached.
  session.console.moveCursor(1, 7);
  session.console.writeLine("        SECTION #" + formatInteger(number, 2) + " " + element.elemTag +
                            " LOSS TERM");
  return std::nullopt;
}

// Diameter and K are checked together: after an answer that is no number
// or that the field's rule refuses, the whole block is written again from
// line 10 (without asking K in that round when the diameter is refused).
Asked askUserLossDiameterAndK(Session& session, Element& element) {
  for (;;) {
    session.console.moveCursor(1, 10);
    session.console.writeLine("        ENTER THE SECTION DIA. AND K FACTOR FOR " + element.elemTag);
    session.console.writeLine("        DP EQUATION TYPE IS --  DP = K*(RHO*V^2/(2*GC))");
    session.console.writeLine("         WHERE K   = LOSS COEFFICIENT");
    session.console.writeLine("               DP  = PRESSURE DROP ACROSS ELEMENT (PSI)");
    session.console.writeLine("               RHO = FLUID DENSITY (LBM/IN^3)");
    session.console.writeLine("               gc  = CONSTANT IN NEWTONS LAW (LBM*IN/LBF*S^2)");
    session.console.writeLine("               V   = AVERAGE FLUID VELOCITY (IN/S)");
    session.console.writeLineEnd();
    constexpr std::string_view kDiameterPrompt = "                 D   =                  ";
    session.console.writeText(kDiameterPrompt);
    session.console.moveCursor(columnAfter(kDiameterPrompt), 18);
    const ReadStatus diameterStatus =
        readFieldNumber(session.console.keyboard(), fieldQuantity(InputQuantity::length), nullptr,
                        element.diameter);
    session.console.keyboard().endLine();
    if (const Asked unanswered = session.console.unanswered()) return unanswered;
    if (diameterStatus != ReadStatus::ok || !keepsTo(ruleOf('K', "diameter"), element.diameter))
      continue;
    // Line 19 stays empty; an empty line typed before the diameter moves the
    // cursor further down, and K is still asked on line 20.
    session.console.moveCursor(1, 20);
    constexpr std::string_view kFactorPrompt = "                 K   =                  ";
    session.console.writeText(kFactorPrompt);
    session.console.moveCursor(columnAfter(kFactorPrompt), 20);
    const ReadStatus kStatus = readFieldNumber(
        session.console.keyboard(), fieldQuantity(InputQuantity::none), nullptr, element.userK);
    session.console.keyboard().endLine();
    if (const Asked unanswered = session.console.unanswered()) return unanswered;
    if (kStatus == ReadStatus::ok && keepsTo(ruleOf('K', "user_k"), element.userK))
      return std::nullopt;
  }
}

}  // namespace

Asked frictionScreen(Session& session, int number, Element& element) {
  setFixedTag('A', element);
  showSectionTitle(session, number, " FRICTION LOSS TERM");
  if (const Asked unanswered =
          promptNumberFixed(session.console, 8,
                            "          AVERAGE ROUGHNESS HEIGHT(in) =          ", element.roughness,
                            keepsRuleOf('A', "roughness")))
    return unanswered;
  if (const Asked unanswered = promptNumberFixed(
          session.console, 10, "          SECTION WETTED PERIMETER(in) =            ",
          element.perimeter, keepsRuleOf('A', "perimeter")))
    return unanswered;
  if (const Asked unanswered = promptNumberFixed(
          session.console, 12, "          SECTION LENGTH(in) =            ", element.length,
          keepsRuleOf('A', "length")))
    return unanswered;
  return promptNumberFixed(session.console, 14,
                           "          SECTION HYDRAULIC DIAMETER(in) =         ", element.diameter,
                           frictionDiameterOf(session, 'A', element));
}

Asked miterBendScreen(Session& session, int number, Element& element) {
  setFixedTag('B', element);
  showSectionTitle(session, number, " SHARP MITERS BEND LOSS TERM");
  if (const Asked unanswered = promptNumberFixed(
          session.console, 8, "          AVERAGE ROUGHNESS HEIGHT(in) =           ",
          element.roughness, keepsRuleOf('B', "roughness")))
    return unanswered;
  if (const Asked unanswered = promptNumberFixed(
          session.console, 10, "          ANGLE OF BEND (0 - 90 DEG) =             ",
          element.bendAngle, keepsRuleOf('B', "bend_angle")))
    return unanswered;
  // The answer is read three columns behind the end of this prompt.
  return promptNumberFixed(session.console, 12, "          SECTION DIAMETER(in) =         ", 44,
                           element.diameter, frictionDiameterOf(session, 'B', element));
}

Asked smoothBendScreen(Session& session, int number, Element& element) {
  setFixedTag('C', element);
  showSectionTitle(session, number, " SMOOTH 90 DEG PIPE BEND");
  if (const Asked unanswered = promptNumberFixed(
          session.console, 8, "          AVERAGE ROUGHNESS HEIGHT(in) =           ",
          element.roughness, keepsRuleOf('C', "roughness")))
    return unanswered;
  if (const Asked unanswered = promptNumberFixed(
          session.console, 10, "          PIPE BEND RADIUS(in) =                   ",
          element.bendRadius, keepsRuleOf('C', "bend_radius")))
    return unanswered;
  return promptNumberFixed(session.console, 12,
                           "          SECTION HYDRAULIC DIAMETER(in) =         ", element.diameter,
                           keepsRuleOf('C', "diameter"));
}

Asked expansionScreen(Session& session, int number, Element& element) {
  setFixedTag('D', element);
  showSectionTitle(session, number, " EXPANSION LOSS TERM");
  if (const Asked unanswered = promptNumberFixed(
          session.console, 8, "        SECTION INLET (SMALLEST) DIAMETER =               ",
          element.diameter, keepsRuleOf('D', "diameter")))
    return unanswered;
  return promptNumberFixed(session.console, 10,
                           "        SECTION DIAMETER RATIO (BETWEEN 0 AND 1 ) =          ",
                           element.expansionRatio, keepsRuleOf('D', "expansion_ratio"));
}

// The element keeps the outlet diameter: the inlet diameter asked for times
// the ratio, formed once, here.
Asked contractionScreen(Session& session, int number, Element& element) {
  setFixedTag('E', element);
  showSectionTitle(session, number, " CONTRACTION LOSS TERM");
  if (const Asked unanswered = promptNumberFixed(
          session.console, 8, "        SECTION INLET (LARGEST) DIAMETER =               ", 45,
          element.diameter, keepsRuleOf('E', "diameter")))
    return unanswered;
  if (const Asked unanswered = promptNumberFixed(
          session.console, 10, "        SECTION DIAMETER RATIO (BETWEEN 0 AND 1 ) =          ",
          element.contractionRatio, keepsRuleOf('E', "contraction_ratio")))
    return unanswered;
  element.diameter = element.diameter * element.contractionRatio;
  return std::nullopt;
}

Asked entranceScreen(Session& session, int number, Element& element) {
  setFixedTag('F', element);
  showSectionTitle(session, number, " ENTRANCE LOSS TERM");
  session.console.moveCursor(1, 8);
  session.console.writeText("        SECTION EDGE RADIUS TO DIAMETER RATIO ");
  session.console.writeLineEnd();
  if (const Asked unanswered = promptNumberFixed(
          session.console, 9, "        ( .2 > R/D > 0 ) =             ", element.edgeRatio,
          keepsRuleOf('F', "edge_ratio")))
    return unanswered;
  return promptNumberFixed(session.console, 11,
                           "        SECTION ENTRANCE DIAMETER =             ", element.diameter,
                           keepsRuleOf('F', "diameter"));
}

Asked filterScreen(Session& session, int number, Element& element) {
  return flowCoefficientScreen(session, 'G', number, element);
}

Asked valveScreen(Session& session, int number, Element& element) {
  return flowCoefficientScreen(session, 'H', number, element);
}

Asked orificeScreen(Session& session, int number, Element& element) {
  setFixedTag('I', element);
  showSectionTitle(session, number, " ORIFICE LOSS TERM");
  session.console.moveCursor(1, 7);
  session.console.writeText("        0.7 > (ORIFICE DIA / PIPE DIA) > 0.3");
  // Both ends of the range are taken, although the screen shows strict signs.
  const RatioRule& ratio = *findKind('I')->ratio;
  for (;;) {
    if (const Asked unanswered =
            promptNumberFixed(session.console, 8, "        ORIFICE DIAMETER (IN) =             ",
                              element.orificeDiameter, keepsRuleOf('I', "orifice_diameter")))
      return unanswered;
    if (const Asked unanswered =
            promptNumberFixed(session.console, 9, "        PIPE DIAMETER (IN) =             ", 33,
                              element.pipeDiameter, keepsRuleOf('I', "pipe_diameter")))
      return unanswered;
    if (ratio.keepsTo(element.orificeDiameter / element.pipeDiameter)) return std::nullopt;
  }
}

// An exit no wider than the entrance is taken (the results warn of it): the
// rule is each diameter's own.
Asked gradualExpansionScreen(Session& session, int number, Element& element) {
  setFixedTag('J', element);
  showSectionTitle(session, number, " GRADUAL EXPANSION LOSS TERM");
  if (const Asked unanswered = promptNumberFixed(
          session.console, 8, "        SECTION ENTRANCE DIAMETER =             ", element.diameter,
          keepsRuleOf('J', "diameter")))
    return unanswered;
  if (const Asked unanswered = promptNumberFixed(
          session.console, 10, "        SECTION EXIT DIAMETER =             ", element.exitDiameter,
          keepsRuleOf('J', "exit_diameter")))
    return unanswered;
  return promptNumberFixed(session.console, 12,
                           "        SECTION CONE LENGTH =             ", element.coneLength,
                           keepsRuleOf('J', "cone_length"));
}

// Unlike the other screens, the name is asked before the title is written,
// and the title carries the name.
Asked userLossScreen(Session& session, int number, Element& element) {
  if (const Asked unanswered = askUserLossName(session, number, element)) return unanswered;
  return askUserLossDiameterAndK(session, element);
}

Asked readFlowEquationAnswer(Session& session, char& answer) {
  session.console.moveCursor(1, 8);
  session.console.writeLine("        CHOOSE THE TYPE OF FLOW EQUATION TO USE");
  session.console.writeLine("          A) MASS FLOW = Cd*A * SQRT (2*gc*RHO*(P1-P2))");
  session.console.writeLine("          B) VOLUME FLOW =  Cv * SQRT((P1-P2) / SG)");
  constexpr std::string_view kQuestion = "          ?                ";
  session.console.writeText(kQuestion);
  session.console.moveCursor(columnAfter(kQuestion), 11);
  answer = session.console.keyboard().readAnswer();
  session.console.keyboard().endLine();
  return session.console.unanswered();
}

}  // namespace kirnov
