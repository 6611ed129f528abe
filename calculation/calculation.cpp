#include "calculation/calculation.h"

#include <limits>

#include "calculation/kinds.h"

namespace kirnov {

namespace {

// From the left, as the kinds compute their drops from a coefficient.
double lossCoefficientOf(const FluidState& fluid, const ElementResult& result) {
  if (result.velocity == 0) return std::numeric_limits<double>::quiet_NaN();
  return result.drop / (fluid.density * result.velocity * result.velocity / 2 / GC);
}

}  // namespace

bool computeElement(const FluidState& fluid, Element& element) {
  const ElementKind* kind = findKind(element.elemType);
  // A letter that is no kind, or an equation letter that chooses no
  // coefficient, can only come from a file edited by hand.
  if (kind == nullptr) return false;
  if (kind->equation && !chosenCoefficient(*kind->equation, element.*kind->equation->letter))
    return false;
  element.result = kind->compute(fluid, element);
  element.result.lossCoefficient = lossCoefficientOf(fluid, element.result);
  return true;
}

}  // namespace kirnov
