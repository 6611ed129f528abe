// The calculation pass: every element of the chain computed from the fluid
// data and its own inputs, then the drops summed into the system total. The
// elements do not depend on one another, so the order only fixes the order
// of the additions.
#include "calculation/pass.h"

#include <algorithm>
#include <cmath>

#include "calculation/calculation.h"
#include "calculation/kinds.h"

namespace kirnov {

namespace {

// The slots in use, as indexes of the table.
std::size_t slotsInUse(const SystemModel& system) {
  return static_cast<std::size_t>(chainLength(system));
}

// Equal, or both not a number (a value that leaves an element undefined).
bool sameValue(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

bool sameElementInputs(const Element& a, const Element& b) {
  if (a.kindLetter != b.kindLetter || a.tag != b.tag) return false;
  const ElementKind* kind = findKind(a.kindLetter);
  if (kind == nullptr) return true;  // a letter of no kind: nothing is computed
  if (kind->equation != nullptr && a.*kind->equation->letter != b.*kind->equation->letter)
    return false;
  for (const InputField& field : kind->fields)
    if (!sameValue(a.*field.member, b.*field.member)) return false;
  return true;
}

}  // namespace

bool sameInputs(const SystemModel& a, const SystemModel& b) {
  if (!sameValue(a.viscosity, b.viscosity) || !sameValue(a.density, b.density) ||
      !sameValue(a.massFlow, b.massFlow) || !sameValue(a.inletPressure, b.inletPressure) ||
      a.elementCount != b.elementCount)
    return false;
  const std::size_t count = slotsInUse(a);
  for (std::size_t i = 1; i <= count; ++i)
    if (!sameElementInputs(a.elements[i], b.elements[i])) return false;
  return true;
}

void calculationPass(SystemModel& system) {
  const FluidState fluid = fluidOf(system);
  const std::size_t count = slotsInUse(system);
  computeElements(fluid, system.elements, count);
  system.totalDrop = sumOfDrops(system);
  pressureProfile(system);
}

// Static pressure behind every element, as a running difference from the
// inlet, element by element, so that each pressure is the one the element
// before it leaves.
void pressureProfile(SystemModel& system) {
  const std::size_t count = slotsInUse(system);
  if (count < 1) return;
  ElementTable& elements = system.elements;
  elements[1].result.pressure = system.inletPressure - elements[1].result.drop;
  for (std::size_t i = 2; i <= count; ++i)
    elements[i].result.pressure = elements[i - 1].result.pressure - elements[i].result.drop;
}

double sumOfDrops(const SystemModel& system) {
  double total = 0;
  const std::size_t count = slotsInUse(system);
  for (std::size_t i = 1; i <= count; ++i) total = total + system.elements[i].result.drop;
  return total;
}

}  // namespace kirnov
