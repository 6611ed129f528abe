// One run of kirnov-report, from the command line to the exit status.
#pragma once

namespace kirnov::report {

// Exit statuses beyond the program's own (1: a file could not be written,
// 2: a configuration could not be read or is not valid).
inline constexpr int kExitFlowNotFound = 4;  // --for-drop found no flow for a file
inline constexpr int kExitUsage = 64;        // the command line is not usable

int runReport(int argc, const char* const* argv);

}  // namespace kirnov::report
