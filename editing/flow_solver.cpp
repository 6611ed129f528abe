// The flow rate at which the system has a given total pressure drop. Each
// pass treats the total drop as proportional to the square of the mass flow,
// takes the factor from the pass just made and sets the flow that factor
// needs for the allowed drop. Kinds whose loss coefficient does not depend
// on the Reynolds number are met in one pass; friction elements need a few
// more, since their friction factor changes with the flow.
#include "editing/flow_solver.h"

#include <cmath>

#include "calc/pass.h"
#include "core/console.h"
#include "core/dialogue.h"
#include "core/model.h"
#include "editing/editing.h"

namespace kirnov {

namespace {

// Absolute tolerance on the total drop, psi.
constexpr double kDropTolerance = 0.01;

// totalDrop / massFlow^2 as a usable factor: finite and above 0.
bool usableResistance(double resistance) { return std::isfinite(resistance) && resistance > 0; }

double resistanceNow() { return model.totalDrop / (model.massFlow * model.massFlow); }

// Everything a search changes, kept to put back when it finds no flow.
struct SavedState {
  double massFlow;
  double totalDrop;
  ElementTable elements;
};

FlowSearchOutcome runPasses(int& passes) {
  if (model.elementCount == 0) return FlowSearchOutcome::noElements;
  // The first factor comes from the drop and flow in the model. After a
  // change in the menu they need not belong together; when they give no
  // usable factor (a drop of 0 left by an empty chain, or an undefined one)
  // a pass at the present flow gives one.
  if (!usableResistance(resistanceNow())) {
    calculationPass();
    ++passes;
    if (std::isnan(model.totalDrop)) return FlowSearchOutcome::elementUndefined;
  }
  while (passes < kMostSolverPasses) {
    model.flowResistance = resistanceNow();
    if (!usableResistance(model.flowResistance)) return FlowSearchOutcome::notMet;
    model.massFlow = std::sqrt(model.allowedDrop / model.flowResistance);
    calculationPass();
    ++passes;
    if (std::isnan(model.totalDrop)) return FlowSearchOutcome::elementUndefined;
    if (std::fabs(model.totalDrop - model.allowedDrop) < kDropTolerance)
      return FlowSearchOutcome::met;
  }
  return FlowSearchOutcome::notMet;
}

void writeLineAt(int line, const char* text) {
  moveCursor(1, line);
  clearToLineEnd();
  writeText(text);
  writeLineEnd();
}

const char* reasonText(FlowSearchOutcome outcome) {
  switch (outcome) {
    case FlowSearchOutcome::noElements:
      return "            THE SYSTEM HAS NO ELEMENTS";
    case FlowSearchOutcome::elementUndefined:
      return "            AN ELEMENT OF THE SYSTEM CANNOT BE COMPUTED";
    default:
      return "            NO FLOW RATE GIVES THIS TOTAL PRESSURE DROP";
  }
}

}  // namespace

FlowSearchResult searchFlowRate() {
  const SavedState saved{model.massFlow, model.totalDrop, model.elements};
  int passes = 0;
  const FlowSearchOutcome outcome = runPasses(passes);
  if (outcome != FlowSearchOutcome::met) {
    model.massFlow = saved.massFlow;
    model.totalDrop = saved.totalDrop;
    model.elements = saved.elements;
  }
  return {outcome, passes};
}

void solveFlowRate() {
  clearScreen();
  promptNumberCleared(10, "            ENTER THE TOTAL KIRNOV TO BE ALLOWED (PSI) = ",
                      model.allowedDrop, positiveNumber);
  const FlowSearchResult result = searchFlowRate();
  if (result.outcome == FlowSearchOutcome::met) return;
  writeLineAt(12, reasonText(result.outcome));
  writeLineAt(13, "            THE MASS FLOW RATE IS LEFT AS IT WAS");
  writeLineAt(14, "");
  writeLineAt(15, "            PRESS ENTER TO CONTINUE");
  pauseForEnter();
}

}  // namespace kirnov
