// The interactive program's one system model, which every screen reads and
// writes from start to exit. The calculation never sees it: it is handed the
// model (or a copy) as a value.
#pragma once

#include "model/model.h"

namespace kirnov {

extern SystemModel model;

}  // namespace kirnov
