#include "calculation/calculation.h"

#include "calculation/kinds.h"

namespace kirnov {

FluidState fluidOf(const SystemModel& system) {
  return {system.viscosity, system.density, system.massFlow};
}

bool computeElement(const FluidState& fluid, Element& element) {
  const ElementKind* kind = findKind(element.elemType);
  // A letter that is no kind, or an equation letter that chooses no
  // coefficient, can only come from a file edited by hand.
  if (kind == nullptr) return false;
  if (kind->equation && !chosenCoefficient(*kind->equation, element.*kind->equation->letter))
    return false;
  element.result = kind->compute(fluid, element);
  return true;
}

}  // namespace kirnov
