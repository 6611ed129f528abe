// Definition of a new system: the fluid and flow on one screen, then every
// element in flow order, each on the kind menu and its kind's own screen.
#include <cstdint>
#include <string>
#include <string_view>

#include "calculation/kinds.h"
#include "console/console.h"
#include "console/dialogue.h"
#include "console/session.h"
#include "model/format.h"
#include "model/model.h"
#include "screens/editing.h"
#include "screens/element_screens.h"

namespace kirnov {

namespace {

// The table holds 40 elements: a larger count is refused like 0.
bool elementCountFits(std::int16_t count) { return count > 0 && count <= kMaxElements; }

}  // namespace

void enterSystemParameters() {
  clearScreen();
  writeLineEnd();
  writeLine("          ************  SYSTEM PARAMETERS DEFINITION  ************");
  promptNumberCleared(5, "         1.)  ENTER FLUID VISCOSITY (lbm/in*s) = ", model.viscosity);
  promptNumberCleared(6, "         2.)  ENTER FLUID DENSITY (lbm/in^3) = ", model.density);
  promptNumberCleared(7, "         3.)  ENTER MASS FLOW RATE (lbm/s) = ", model.massFlow);
  promptNumberCleared(8, "         4.)  ENTER THE INLET PRESSURE (psia) = ", model.inletPressure);
  promptIntegerCleared(9, "         5.)  ENTER THE NUMBER OF ELEMENTS IN THE SYSTEM = ",
                       model.elementCount, elementCountFits);
}

void enterElements() {
  for (model.elemIndex = 1; model.elemIndex <= model.elementCount; ++model.elemIndex) {
    Element& element = model.current();
    element.elemType =
        askKindLetter("        SECTION NUMBER " + formatInteger(model.elemIndex, 2), "  ? ");
    screensFor(*findKind(element.elemType)).input(model.elemIndex, element);
  }
}

}  // namespace kirnov
