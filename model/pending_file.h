// The temporary files of the save in progress. The files of one save (the
// configuration and results files of the save list) are all written before
// any of them is put in place, so a few are pending at once. If a signal
// ends the program meanwhile, the handler removes them, so that no hidden
// half-made (or complete but never renamed) file is left beside a target.
// The names are kept in fixed buffers, so that the handler needs nothing but
// unlink, which is safe in a signal handler.
#pragma once

#include <string>

namespace kirnov {

// Files that can be pending at once: a configuration and a results file
// for each of the two names of the save list.
inline constexpr int kMaxPendingFiles = 4;

// Notes a file to remove: its slot, or -1 when every slot is taken or the
// name does not fit a buffer (a name that long cannot be created either).
int holdPendingFile(const std::string& path);
// The file of the slot has been renamed or removed.
void releasePendingFile(int slot);
// Removes every noted file. Async-signal-safe.
void removePendingFile();

// For a program that has no terminal to give back: SIGINT, SIGTERM, SIGHUP
// and SIGQUIT remove the pending files and then end the program by the
// signal itself. A signal that the parent has set to be ignored stays
// ignored.
void removePendingFileOnEndingSignals();

}  // namespace kirnov
