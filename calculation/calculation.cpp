#include "calculation/calculation.h"

#include "calculation/kinds.h"

namespace kirnov {

FluidState fluidOf(const SystemModel& system) {
  return {system.viscosity, system.density, system.massFlow};
}

void storeResult(const ElementResult& result, Element& element) {
  element.diameter = result.diameter;
  element.length = result.length;
  element.area = result.area;
  element.velocity = result.velocity;
  element.reynolds = result.reynolds;
  element.friction = result.friction;
  element.lossValue = result.lossValue;
  element.drop = result.drop;
}

bool computeElement(const FluidState& fluid, Element& element) {
  const ElementKind* kind = findKind(element.elemType);
  // A letter that is no kind, or an equation letter that chooses no
  // coefficient, can only come from a file edited by hand.
  if (kind == nullptr) return false;
  if (kind->equation && !chosenCoefficient(*kind->equation, element.*kind->equation->letter))
    return false;
  storeResult(kind->compute(fluid, element), element);
  return true;
}

}  // namespace kirnov
