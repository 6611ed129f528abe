// The calculation pass: every element of the chain computed from the fluid
// data and its own inputs, then the drops summed into the system total. The
// elements do not depend on one another, so the order only fixes the order
// of the additions.
#include "calc/pass.h"

#include "core/kinds.h"
#include "core/model.h"

namespace kirnov {

void calculationPass() {
  for (model.elemIndex = 1; model.elemIndex <= model.elementCount; ++model.elemIndex) {
    // A letter that is no kind (from a file edited by hand) has no routine.
    if (const ElementKind* kind = findKind(model.current().elemType)) kind->routine();
  }
  sumTotalDrop();
}

void sumTotalDrop() {
  model.totalDrop = 0;
  for (model.elemIndex = 1; model.elemIndex <= model.elementCount; ++model.elemIndex)
    model.totalDrop = model.totalDrop + model.current().drop;
}

// A running difference from the inlet, element by element, so that each
// pressure is the one the element before it leaves.
void pressureProfile() {
  if (model.elementCount < 1) return;
  model.elements[1].pressure = model.inletPressure - model.elements[1].drop;
  for (model.elemIndex = 2; model.elemIndex <= model.elementCount; ++model.elemIndex)
    model.current().pressure =
        model.elements[static_cast<std::size_t>(model.elemIndex - 1)].pressure -
        model.current().drop;
}

}  // namespace kirnov
