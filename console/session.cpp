#include "console/session.h"

namespace kirnov {

SystemModel model;

}  // namespace kirnov
