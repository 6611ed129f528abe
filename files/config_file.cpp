// Placeholder until this file is built.
#include "files/files.h"

namespace kirnov {

void writeConfiguration(const std::string&) {}
void readConfiguration() {}

}  // namespace kirnov
