// Placeholder until this file is built.
#include "files/files.h"

namespace kirnov {

void saveConfigurations() {}
void chooseUniqueName() {}
void promptFileName() {}
bool configFileExists() { return false; }
void listConfigurations() {}

}  // namespace kirnov
