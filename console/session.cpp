#include "core/session.h"

namespace kirnov {

SystemModel model;

}  // namespace kirnov
