// What a run reads and writes beyond the shared file functions: the
// configurations by name or from standard input, and standard output.
#pragma once

#include <string>

namespace kirnov::report {

// The whole text of a configuration: a regular file by name (of the size a
// text file read whole may have), or standard input for "-" (bounded the
// same). False with the reason when it cannot be read.
bool readConfigurationText(const std::string& file, std::string& text, std::string& reason);

// All of the text to standard output; false with the reason.
bool writeStandardOutput(const std::string& text, std::string& reason);

}  // namespace kirnov::report
