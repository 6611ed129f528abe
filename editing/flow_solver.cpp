// Placeholder until this file is built.
#include "editing/editing.h"

namespace kirnov {

void solveFlowRate() {}

}  // namespace kirnov
