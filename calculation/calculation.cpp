#include "calculation/calculation.h"

#include <limits>
#include <new>

#include "calculation/elements.h"
#include "calculation/kinds.h"

namespace kirnov {

namespace {

// From the left, as the kinds compute their drops from a coefficient.
double dropInDynamicPressuresOf(const FluidState& fluid, const ElementResult& result) {
  if (result.velocity == 0) return std::numeric_limits<double>::quiet_NaN();
  return result.drop / (fluid.density * result.velocity * result.velocity / 2 / GC);
}

// The kind that computes an element: nullptr for a letter that is no kind,
// or an equation letter that chooses no coefficient. Either can only come
// from a file edited by hand.
const ElementKind* computingKind(const ElementKindTable& kinds, const Element& element) {
  const ElementKind* kind = findKind(kinds, element.kindLetter);
  if (kind != nullptr && kind->equation &&
      flowEquationOf(element.*kind->equation->letter) == FlowEquation::none)
    return nullptr;
  return kind;
}

// The kind's result is made where it is kept: an assignment would build it
// on the stack and copy its ten values over, a store and a reload of each
// for every element of every pass.
void computeAs(const ElementKind& kind, const FluidState& fluid, Element& element) {
  ::new (static_cast<void*>(&element.result)) ElementResult(kind.compute(fluid, element));
  element.result.dropInDynamicPressures = dropInDynamicPressuresOf(fluid, element.result);
}

}  // namespace

bool computeElement(const FluidState& fluid, Element& element) {
  const ElementKind* kind = computingKind(elementKinds(), element);
  if (kind == nullptr) return false;
  computeAs(*kind, fluid, element);
  return true;
}

void computeElements(const FluidState& fluid, ElementTable& elements, std::size_t count) {
  const ElementKindTable& kinds = elementKinds();
  for (std::size_t i = 1; i <= count; ++i)
    if (const ElementKind* kind = computingKind(kinds, elements[i]))
      computeAs(*kind, fluid, elements[i]);
}

}  // namespace kirnov
