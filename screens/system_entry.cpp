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
#include "screens/field_units.h"
#include "screens/session.h"

namespace kirnov {

namespace {

// The table holds 40 elements: a larger count is refused like 0.
bool elementCountFits(std::int16_t count) { return count > 0 && count <= kMaxElements; }

}  // namespace

// Asks for the fluid's four numbers and then the element count, in that order. An empty result
// means all five were answered. The first question left unanswered ends the screen at once, and
// its result goes back to the caller.
Asked enterSystemParameters(Session& session) {
  session.console.clearScreen();
  session.console.writeLineEnd();
  session.console.writeLine("          ************  SYSTEM PARAMETERS DEFINITION  ************");
  struct FluidPrompt {
    int line;
    const char* prompt;
    double SystemModel::*field;
    FieldQuantity quantity;
  };
  static constexpr FluidPrompt kPrompts[] = {
      {5, "         1.)  ENTER FLUID VISCOSITY (lbm/in*s) = ", &SystemModel::viscosity,
       kViscosityField},
      {6, "         2.)  ENTER FLUID DENSITY (lbm/in^3) = ", &SystemModel::density, kDensityField},
      {7, "         3.)  ENTER MASS FLOW RATE (lbm/s) = ", &SystemModel::massFlow, kMassFlowField},
      {8, "         4.)  ENTER THE INLET PRESSURE (psia) = ", &SystemModel::inletPressure,
       kInletPressureField},
  };
  for (const FluidPrompt& fluid : kPrompts)
    if (const Asked unanswered = promptNumberCleared(
            session.console, fluid.line, fluid.prompt, session.model.*fluid.field,
            withUnits(positiveNumber, fluid.quantity, &session.model)))
      return unanswered;
  return promptIntegerCleared(session.console, 9,
                              "         5.)  ENTER THE NUMBER OF ELEMENTS IN THE SYSTEM = ",
                              session.model.elementCount, elementCountFits);
}

// Needs elementCount from enterSystemParameters. Slots count from 1, so a count of 12 fills
// elements[1] to elements[12] and slot 0 is not touched. A count of 0 asks nothing and returns
// empty.
Asked enterElements(Session& session) {
  for (int number = 1; number <= session.model.elementCount; ++number) {
    Element& element = session.model.elements[static_cast<std::size_t>(number)];
    // The kind letter must be in the element before askNewElement is handed it.
    if (const Asked unanswered =
            askKindLetter(session, "        SECTION NUMBER " + formatInteger(number, 2), "  ? ",
                          element.kindLetter))
      return unanswered;
    if (const Asked unanswered = askNewElement(session, number, element)) return unanswered;
  }
  return std::nullopt;
}

}  // namespace kirnov
