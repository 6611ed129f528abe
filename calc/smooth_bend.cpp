// Placeholder until this file is built.
#include "calc/elements.h"

namespace kirnov {

double smoothBendFit(double) { return 0; }
void smoothBendLossTerm() {}

}  // namespace kirnov
