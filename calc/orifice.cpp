// Placeholder until this file is built.
#include "calc/elements.h"

namespace kirnov {

void orificeLossTerm() {}

}  // namespace kirnov
