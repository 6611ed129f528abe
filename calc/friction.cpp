// Placeholder until this file is built.
#include "calc/elements.h"

namespace kirnov {

double commonLog(double x) { return x; }
void frictionFactor() {}
void frictionLossTerm() {}

}  // namespace kirnov
