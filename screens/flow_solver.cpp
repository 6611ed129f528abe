// The flow-rate solver's screen: the allowed total drop asked for, the
// search run on a copy of the model, and the flow found taken over; when no
// flow meets the drop, a notice and the model as it was.
#include <string>

#include "calculation/elements.h"
#include "calculation/flow_search.h"
#include "calculation/kinds.h"
#include "console/console.h"
#include "console/dialogue.h"
#include "model/model.h"
#include "screens/editing.h"
#include "screens/field_units.h"
#include "screens/session.h"

namespace kirnov {

namespace {

void writeLineAt(Session& session, int line, const char* text) {
  session.console.moveCursor(1, line);
  session.console.clearToLineEnd();
  session.console.writeText(text);
  session.console.writeLineEnd();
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
    const ElementKind* kind = findKind(element.kindLetter);
    if (kind && kind->equation &&
        flowEquationOf(element.*kind->equation->letter) == FlowEquation::volumeFlow)
      ++count;
  }
  return count;
}

}  // namespace

Asked solveFlowRate(Session& session) {
  session.console.clearScreen();
  if (const Asked unanswered = promptNumberCleared(
          session.console, 10, "            ENTER THE TOTAL PRESSURE DROP TO BE ALLOWED (PSI) = ",
          session.allowedDrop, withUnits(positiveNumber, kPressureDropField, &session.model)))
    return unanswered;
  FlowSearchResult result = searchFlowRate(session.model, session.allowedDrop);
  // The screen as it has always been: each filter or valve on the volume-flow
  // equation moves the cursor down one line in every pass of the search,
  // which scrolls the prompt away in a long one.
  for (int i = result.passes * volumeFlowElements(session.model); i > 0; --i)
    session.console.writeLineEnd();
  if (result.outcome == FlowSearchOutcome::met) {
    session.model = std::move(result.system);
    return std::nullopt;
  }
  writeLineAt(session, 12, reasonText(result.outcome));
  writeLineAt(session, 13, "            THE MASS FLOW RATE IS LEFT AS IT WAS");
  writeLineAt(session, 14, "");
  writeLineAt(session, 15, "            PRESS ENTER TO CONTINUE");
  return pauseForEnter(session.console);
}

}  // namespace kirnov
