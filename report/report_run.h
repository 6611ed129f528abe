// One run of kirnov-report, from the command line to the exit status.
#pragma once

namespace kirnov::report {

// The exit status of the tool's own beyond the program's (model/exit_status.h:
// 1 a file could not be written, 2 a configuration could not be read or is not
// valid, 64 the command line is not usable).
inline constexpr int kExitFlowNotFound = 4;  // --for-drop found no flow for a file

int runReport(int argc, const char* const* argv);

}  // namespace kirnov::report
