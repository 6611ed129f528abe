// The calculation of one flow element: its derived values from the fluid
// state and its own inputs. Pure functions of numbers; no screen, no file,
// no global state.
#pragma once

#include <cstddef>

#include "calculation/fluid.h"
#include "model/model.h"

namespace kirnov {

// Computes the element through its kind and keeps the result in it (its
// pressure is the pass's to set). False, with the element left as it was,
// for a letter that is no kind or a filter or valve equation letter other
// than A or B.
bool computeElement(const FluidState& fluid, Element& element);
// Computes elements 1..count of the table, each as computeElement does: the
// pass's loop, with the kind table looked up once.
void computeElements(const FluidState& fluid, ElementTable& elements, std::size_t count);

}  // namespace kirnov
