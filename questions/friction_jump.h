// A laminar-turbulent jump between two neighbouring points of a row of
// computations: of a system curve's flows, or of a sweep's values.
#pragma once

#include <cstddef>

namespace kirnov::questions {

// A step across which a friction element (a kind whose
// friction factor changes with the Reynolds number) changes between
// laminar flow (Re <= 3000) and turbulent flow (Re > 3000): the friction
// factor, and with it the drop, jumps there.
struct FrictionJump {
  int element = 0;             // 1..elementCount
  std::size_t lowerPoint = 0;  // the step runs from point lowerPoint to lowerPoint + 1
  bool toTurbulent = true;     // laminar at the lower point, turbulent at the upper
};

}  // namespace kirnov::questions
