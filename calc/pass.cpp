// Placeholder until this file is built.
#include "calc/pass.h"

namespace kirnov {

void calculationPass() {}
void pressureProfile() {}

}  // namespace kirnov
