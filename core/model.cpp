#include "core/model.h"

namespace kirnov {

SystemModel model;

}  // namespace kirnov
