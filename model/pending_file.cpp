#include "model/pending_file.h"

#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace kirnov {

namespace {

// A name is complete in its buffer before its flag says so, and the flag is
// down before the buffer changes: the handler never sees half a name.
struct PendingSlot {
  char name[PATH_MAX];
  volatile std::sig_atomic_t held;
};
PendingSlot pending[kMaxPendingFiles];

void onEndingSignal(int signal) {
  const int savedErrno = errno;
  removePendingFile();
  ::signal(signal, SIG_DFL);
  ::raise(signal);
  errno = savedErrno;
}

}  // namespace

int holdPendingFile(const std::string& path) {
  if (path.size() >= PATH_MAX) return -1;
  for (int slot = 0; slot < kMaxPendingFiles; ++slot) {
    PendingSlot& entry = pending[slot];
    if (entry.held) continue;
    std::memcpy(entry.name, path.c_str(), path.size() + 1);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    entry.held = 1;
    return slot;
  }
  return -1;
}

void releasePendingFile(int slot) {
  if (slot < 0 || slot >= kMaxPendingFiles) return;
  pending[slot].held = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
}

void removePendingFile() {
  for (PendingSlot& entry : pending) {
    if (!entry.held) continue;
    entry.held = 0;
    ::unlink(entry.name);
  }
}

void removePendingFileOnEndingSignals() {
  struct sigaction action {};
  action.sa_handler = onEndingSignal;
  sigemptyset(&action.sa_mask);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    struct sigaction previous {};
    if (::sigaction(signal, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) continue;
    ::sigaction(signal, &action, nullptr);
  }
}

}  // namespace kirnov
