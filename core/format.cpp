// Placeholder until this file is built.
#include "core/format.h"

namespace kirnov {

std::string formatScientific(double, int) { return {}; }
std::string formatFixed(double, int, int) { return {}; }
std::string formatInteger(long value, int) { return std::to_string(value); }

}  // namespace kirnov
