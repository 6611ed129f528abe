// Numbers of the machine-readable forms at full precision.
#pragma once

#include <string>

namespace kirnov::report {

// The shortest text that reads back as the same double ("0.1", "1e-05",
// "22736.42095226136"). For a finite value only: callers leave an undefined
// value empty or null.
std::string shortestText(double value);

}  // namespace kirnov::report
