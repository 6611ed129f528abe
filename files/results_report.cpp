// Placeholder until this file is built.
#include "files/files.h"

namespace kirnov {

void showResults() {}
void writeResultsFiles() {}

}  // namespace kirnov
