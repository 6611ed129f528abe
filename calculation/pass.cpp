// The calculation pass: every element of the chain computed from the fluid
// data and its own inputs, then the drops summed into the system total. The
// elements do not depend on one another, so the order only fixes the order
// of the additions.
#include "calculation/pass.h"

#include <algorithm>

#include "calculation/calculation.h"

namespace kirnov {

namespace {

// The slots in use; a count outside 0..40 never reaches beyond the table.
std::size_t chainLength(const SystemModel& system) {
  return static_cast<std::size_t>(std::clamp<int>(system.elementCount, 0, kMaxElements));
}

}  // namespace

void calculationPass(SystemModel& system) {
  const FluidState fluid = fluidOf(system);
  const std::size_t count = chainLength(system);
  for (std::size_t i = 1; i <= count; ++i) computeElement(fluid, system.elements[i]);
  system.totalDrop = sumOfDrops(system);
}

double sumOfDrops(const SystemModel& system) {
  double total = 0;
  const std::size_t count = chainLength(system);
  for (std::size_t i = 1; i <= count; ++i) total = total + system.elements[i].drop;
  return total;
}

// A running difference from the inlet, element by element, so that each
// pressure is the one the element before it leaves.
void pressureProfile(SystemModel& system) {
  const std::size_t count = chainLength(system);
  if (count < 1) return;
  system.elements[1].pressure = system.inletPressure - system.elements[1].drop;
  for (std::size_t i = 2; i <= count; ++i)
    system.elements[i].pressure = system.elements[i - 1].pressure - system.elements[i].drop;
}

}  // namespace kirnov
