// The temporary files of the save in progress. The files of one save (the
// configuration and results files of the save list) are all written before
// any of them is put in place, so a few are pending at once. If a signal
// ends the program meanwhile, the handler removes them, so that no hidden
// half-made (or complete but never renamed) file is left beside a target.
// The names are kept in fixed buffers, so that the handler needs nothing but
// unlink, which is safe in a signal handler.
#pragma once

#include <csignal>
#include <string>
#include <vector>

namespace kirnov {

// Files that can be pending at once: a configuration and a results file
// for each of the two names of the save list, or the four outputs of a
// report, with room to spare.
inline constexpr int kMaxPendingFiles = 8;

// The signals that end a process by their default action and can come from
// outside at any moment: hang-up, interrupt, quit, termination, a broken
// pipe, the timers, the user signals, the CPU limit and the real-time
// signals. (The file size limit is no longer among them: SIGXFSZ is ignored,
// so that a write beyond it fails with EFBIG, which is reported.)
const std::vector<int>& endingSignals();
// endingSignals as a set, for sigprocmask.
sigset_t endingSignalSet();
// The signals of a crash: a fault of the program's own (a bad address, a bus
// error, an arithmetic fault, an illegal instruction, a trap, a bad system
// call) or an abort. They end a process by their default action too, and
// cannot be ignored when the program itself causes them.
const std::vector<int>& crashSignals();

// Notes a file to remove: its slot, or -1 when every slot is taken or the
// name does not fit a buffer (a name that long cannot be created either).
int holdPendingFile(const std::string& path);
// The file of the slot has been renamed or removed.
void releasePendingFile(int slot);
// Removes every noted file. Async-signal-safe.
void removePendingFile();

// Notes that a set of files has just been put in place, so that a signal
// that ends the program afterwards can say the files were saved.
void notePlacedFiles();
// Whether a set of files has been put in place. Async-signal-safe.
bool filesWerePlaced();

// For a program that has no terminal to give back: every ending signal and
// every crash signal removes the pending files and then ends the program by
// the signal itself (a broken pipe so too, quietly). An ending signal that
// the parent has set to be ignored stays ignored. The crash signals are
// handled on a stack of their own, so that a stack overflow removes the
// files as well.
void removePendingFileOnEndingSignals();

}  // namespace kirnov
