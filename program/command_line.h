// The command line: kirnov runs without arguments; --help and --version
// answer on standard output, anything else is a usage error.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kirnov {

// Handles the arguments (the program's name left out). Nothing is added and
// nothing is returned when the program is to run; otherwise the answer or
// the one-line message is added to `out` (for standard output) or `err`
// (for standard error) and the exit status is returned.
std::optional<int> handleCommandLine(std::span<const std::string_view> arguments, std::string& out,
                                     std::string& err);

}  // namespace kirnov
