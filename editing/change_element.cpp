// Placeholder until this file is built.
#include "editing/editing.h"

namespace kirnov {

void changeElementParameters() {}

}  // namespace kirnov
