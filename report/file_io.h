// What a run writes beyond the shared file functions: standard output.
#pragma once

#include <optional>
#include <string>

#include "data/fault.h"

namespace kirnov::report {

// All of the text to standard output; the fault names "-" and the reason.
std::optional<FileFault> writeStandardOutput(const std::string& text);

}  // namespace kirnov::report
