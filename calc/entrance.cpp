// Placeholder until this file is built.
#include "calc/elements.h"

namespace kirnov {

double entranceFit(double) { return 0; }
void entranceLossTerm() {}

}  // namespace kirnov
