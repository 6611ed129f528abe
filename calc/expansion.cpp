// Placeholder until this file is built.
#include "calc/elements.h"

namespace kirnov {

double expansionFit(double) { return 0; }
void expansionLossTerm() {}

}  // namespace kirnov
