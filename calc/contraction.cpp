// Placeholder until this file is built.
#include "calc/elements.h"

namespace kirnov {

double contractionFit(double) { return 0; }
void contractionLossTerm() {}

}  // namespace kirnov
