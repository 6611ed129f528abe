// Definition of a new system: the fluid and flow on one screen, then every
// element in flow order, each on the kind menu and its kind's own screen.
#include <cstdint>
#include <string>
#include <string_view>

#include "calculation/kinds.h"
#include "console/console.h"
#include "console/dialogue.h"
#include "model/format.h"
#include "model/model.h"
#include "screens/editing.h"
#include "screens/element_screens.h"
#include "screens/session.h"

namespace kirnov {

namespace {

// The table holds 40 elements: a larger count is refused like 0.
bool elementCountFits(std::int16_t count) { return count > 0 && count <= kMaxElements; }

}  // namespace

void enterSystemParameters(Session& session) {
  session.console.clearScreen();
  session.console.writeLineEnd();
  session.console.writeLine("          ************  SYSTEM PARAMETERS DEFINITION  ************");
  promptNumberCleared(session.console, 5,
                      "         1.)  ENTER FLUID VISCOSITY (lbm/in*s) = ", session.model.viscosity);
  promptNumberCleared(session.console, 6,
                      "         2.)  ENTER FLUID DENSITY (lbm/in^3) = ", session.model.density);
  promptNumberCleared(session.console, 7,
                      "         3.)  ENTER MASS FLOW RATE (lbm/s) = ", session.model.massFlow);
  promptNumberCleared(session.console, 8, "         4.)  ENTER THE INLET PRESSURE (psia) = ",
                      session.model.inletPressure);
  promptIntegerCleared(session.console, 9,
                       "         5.)  ENTER THE NUMBER OF ELEMENTS IN THE SYSTEM = ",
                       session.model.elementCount, elementCountFits);
}

void enterElements(Session& session) {
  for (session.model.elemIndex = 1; session.model.elemIndex <= session.model.elementCount;
       ++session.model.elemIndex) {
    Element& element = session.model.current();
    element.elemType = askKindLetter(
        session, "        SECTION NUMBER " + formatInteger(session.model.elemIndex, 2), "  ? ");
    screensFor(*findKind(element.elemType)).input(session, session.model.elemIndex, element);
  }
}

}  // namespace kirnov
