// What a run writes beyond the shared file functions: standard output.
#pragma once

#include <string>

namespace kirnov::report {

// All of the text to standard output; false with the reason.
bool writeStandardOutput(const std::string& text, std::string& reason);

}  // namespace kirnov::report
