// Placeholder until this file is built.
#include "calc/elements.h"

namespace kirnov {

double gradualExpansionFit(double) { return 0; }
void gradualExpansionLossTerm() {}

}  // namespace kirnov
