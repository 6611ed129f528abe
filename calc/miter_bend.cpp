// Placeholder until this file is built.
#include "calc/elements.h"

namespace kirnov {

double miterPolynomial(double) { return 0; }
void miterBendLossTerm() {}

}  // namespace kirnov
