// The temporary file of the save in progress (files are saved one at a
// time, so there is at most one). If a signal ends the program while the
// file is being written, the handler removes it, so that no hidden half-made
// (or complete but never renamed) file is left beside the target. The name
// is kept in a fixed buffer, so that the handler needs nothing but unlink,
// which is safe in a signal handler.
#pragma once

#include <string>

namespace kirnov {

// Notes the file to remove; false when its name does not fit the buffer (a
// name that long cannot be created either).
bool holdPendingFile(const std::string& path);
// The save is over: the file has been renamed or removed.
void releasePendingFile();
// Removes the noted file, if any. Async-signal-safe.
void removePendingFile();

// For a program that has no terminal to give back: SIGINT, SIGTERM, SIGHUP
// and SIGQUIT remove the pending file and then end the program by the signal
// itself. A signal that the parent has set to be ignored stays ignored.
void removePendingFileOnEndingSignals();

}  // namespace kirnov
