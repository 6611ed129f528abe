// Filter (G) and valve (H): a component known by its flow coefficient
// instead of its geometry. The user picks one of two flow equations:
//
//   A, mass flow:   massFlow = CdA * sqrt(2 * GC * rho * DP)
//                   DP = (massFlow / CdA)^2 / 2 / GC / rho
//   B, volume flow: Q = Cv * sqrt(DP / SG), Q in US gal/min, SG = rho / 0.03615
//                   with massFlow = rho * Q * 3.8499494 this is
//                   massFlow = F * sqrt(rho * DP), F = Cv * 3.8499494 * sqrt(0.03615)
//                   DP = (massFlow / F)^2 / rho
//
// Units: CdA in^2, Cv gal/min per sqrt(psi), massFlow lbm/s, rho lbm/in^3,
// DP psid. The element has no flow section: diameter, length, area,
// velocity and Reynolds number are 0. Any coefficient but 0 is valid; its
// sign does not matter since the quotient is squared.
// Worked value: Cv = 1, rho = 0.03615 (water), massFlow = 3.8499494 * 0.03615
// (one gallon per minute) gives DP = 1 psid.
//
// The two kinds run one code path; the kind table's equation fields say
// which letter and coefficients belong to which.
#include <cmath>
#include <string>
#include <string_view>

#include "calc/elements.h"
#include "calc/flow.h"
#include "core/console.h"
#include "core/dialogue.h"
#include "core/format.h"
#include "core/kinds.h"
#include "core/model.h"
#include "core/keyboard.h"

namespace kirnov {

namespace {

// Cubic inches per second in one US gallon per minute (231 / 60, as the
// program has always written it).
constexpr double kGpmToCubicInchesPerSecond = 3.8499494;
// Density of water, lbm/in^3: the reference of the specific gravity.
constexpr double kWaterDensity = 0.03615;

// The equation letter, drawn again until it is A or B in either case.
void askEquation(const EquationFields& equation, Element& element) {
  do {
    element.*equation.letter = readFlowEquationAnswer();
  } while (chosenCoefficient(equation, element.*equation.letter) == nullptr);
}

// The coefficient's explanation block from line 13 and its prompt; the whole
// block is written again after an answer that is no number or is 0 (a zero
// coefficient leaves the drop undefined).
void askCoefficient(const EquationFields& equation, bool volumeFlow, Element& element) {
  const std::string word = equation.word;
  for (;;) {
    moveCursor(1, 13);
    int promptLine = 0;
    int column = 0;
    std::string_view prompt;
    if (volumeFlow) {
      writeLine("        ENTER THE Cv COEF. FOR THE " + word + " ");
      writeLine("        USING THE EQU.  Q = Cv * SQRT(DP / SG)");
      writeLine("         WHERE Q = VOLUMETRIC FLOW (GPM)");
      writeLine("               Cv = VALVE COEFFICIENT");
      writeLine("               DP = PRESSURE DROP ACROSS " + word + " (PSI)");
      writeLine("               SG = SPECIFIC GRAVITY OF FLUID");
      prompt = "               Cv =                ";
      promptLine = 20;
      column = 21;
    } else {
      writeLine("        ENTER THE EQUIVALENT CdA FOR THE " + word + " ");
      writeLine("        USING THE EQU. MDOT = Cd*A*SQRT(2*gc*RHO*DP)");
      writeLine("         WHERE MDOT = MASS FLOWRATE (LBM/S)");
      writeLine("               CdA = EQUIVALENT CdA FOR " + word + " (SQ. IN)");
      writeLine("               DP = PRESSURE DROP ACROSS " + word + " (PSI)");
      writeLine("               RHO = FLUID DENSITY (LBM/IN^3)");
      writeLine("               gc = CONSTANT IN NEWTONS LAW (LBM*IN/LBF*S^2)");
      prompt = "               CdA = ";
      promptLine = 21;
      column = 22;
    }
    writeLineEnd();
    writeText(prompt);
    moveCursor(column, promptLine);
    double& field = element.*(volumeFlow ? equation.cv : equation.cdA);
    const ReadStatus status = keyboard().readNumber(field);
    keyboard().endLine();
    if (status == ReadStatus::ok && nonZeroNumber(field)) return;
  }
}

void zeroFlowSection(Element& element) {
  element.length = 0;
  element.diameter = 0;
  element.area = 0;
  element.velocity = 0;
  element.reynolds = 0;
}

void flowCoefficientLossTerm(char kindLetter, RealField flowFactor) {
  const ElementKind& kind = *findKind(kindLetter);
  const EquationFields& equation = *kind.equation;
  Element& element = model.current();

  if (!model.recalcOnly) {
    element.elemTag = kind.tag;
    showSectionTitle(std::string(" ") + equation.word + " LOSS TERM");
    askEquation(equation, element);
  }

  // An equation letter other than A or B can only come from a file edited by
  // hand: the element is left as it was.
  const RealField coefficient = chosenCoefficient(equation, element.*equation.letter);
  if (coefficient == nullptr) return;
  const bool volumeFlow = coefficient == equation.cv;
  if (!model.recalcOnly) askCoefficient(equation, volumeFlow, element);

  const double value = element.*coefficient;
  if (volumeFlow) {
    element.*flowFactor = value * kGpmToCubicInchesPerSecond * std::sqrt(kWaterDensity);
    element.elemNote = "CV=" + formatFixed(value, 6, 4);
    // The volume-flow form moves the cursor down one line on every call, in
    // a pass that shows nothing as well: a screen kept during a pass (the
    // flow solver's) moves down by it.
    writeLineEnd();
    zeroFlowSection(element);
    const double ratio = model.massFlow / element.*flowFactor;
    element.drop = checkedDrop(ratio * ratio / model.density);
  } else {
    element.elemNote = "CDA=" + formatFixed(value, 6, 4);
    zeroFlowSection(element);
    const double ratio = model.massFlow / value;
    element.drop = checkedDrop(ratio * ratio / 2 / GC / model.density);
  }
}

}  // namespace

char readFlowEquationAnswer() {
  moveCursor(1, 8);
  writeLine("        CHOOSE THE TYPE OF FLOW EQUATION TO USE");
  writeLine("          A) MASS FLOW = Cd*A * SQRT (2*gc*RHO*(P1-P2))");
  writeLine("          B) VOLUME FLOW =  Cv * SQRT((P1-P2) / SG)");
  writeText("          ?                ");
  moveCursor(13, 11);
  const char answer = keyboard().readAnswer();
  keyboard().endLine();
  return answer;
}

void filterLossTerm() { flowCoefficientLossTerm('G', &Element::filterFlowFactor); }

void valveLossTerm() { flowCoefficientLossTerm('H', &Element::valveFlowFactor); }

}  // namespace kirnov
