// The flow-rate solver's screen: the allowed total drop asked for, the
// search run on a copy of the model, and the flow found taken over; when no
// flow meets the drop, a notice and the model as it was.
#include <string>

#include "calculation/elements.h"
#include "calculation/flow_search.h"
#include "calculation/kinds.h"
#include "console/console.h"
#include "console/dialogue.h"
#include "console/session.h"
#include "model/model.h"
#include "screens/editing.h"

namespace kirnov {

namespace {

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

// Filters and valves of the chain on the volume-flow equation.
int volumeFlowElements(const SystemModel& system) {
  int count = 0;
  for (int i = 1; i <= chainLength(system); ++i) {
    const Element& element = system.elements[static_cast<std::size_t>(i)];
    const ElementKind* kind = findKind(element.elemType);
    if (kind && kind->equation &&
        flowEquationOf(element.*kind->equation->letter) == FlowEquation::volumeFlow)
      ++count;
  }
  return count;
}

}  // namespace

void solveFlowRate() {
  clearScreen();
  promptNumberCleared(10, "            ENTER THE TOTAL PRESSURE DROP TO BE ALLOWED (PSI) = ",
                      model.allowedDrop, positiveNumber);
  FlowSearchResult result = searchFlowRate(model, model.allowedDrop);
  // The screen as it has always been: each filter or valve on the volume-flow
  // equation moves the cursor down one line in every pass of the search,
  // which scrolls the prompt away in a long one.
  for (int i = result.passes * volumeFlowElements(model); i > 0; --i) writeLineEnd();
  if (result.outcome == FlowSearchOutcome::met) {
    model = std::move(result.system);
    return;
  }
  writeLineAt(12, reasonText(result.outcome));
  writeLineAt(13, "            THE MASS FLOW RATE IS LEFT AS IT WAS");
  writeLineAt(14, "");
  writeLineAt(15, "            PRESS ENTER TO CONTINUE");
  pauseForEnter();
}

}  // namespace kirnov
