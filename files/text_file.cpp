// Placeholder until this file is built.
#include "files/text_file.h"

namespace kirnov {

void writeTextFile(const std::string&, const std::vector<std::string>&) {}

}  // namespace kirnov
