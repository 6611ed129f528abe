#include "core/pending_file.h"

#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace kirnov {

namespace {

// The name is complete in the buffer before the flag says so, and the flag
// is down before the buffer changes: the handler never sees half a name.
char pendingName[PATH_MAX];
volatile std::sig_atomic_t pendingHeld = 0;

void onEndingSignal(int signal) {
  const int savedErrno = errno;
  removePendingFile();
  ::signal(signal, SIG_DFL);
  ::raise(signal);
  errno = savedErrno;
}

}  // namespace

bool holdPendingFile(const std::string& path) {
  pendingHeld = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  if (path.size() >= sizeof pendingName) return false;
  std::memcpy(pendingName, path.c_str(), path.size() + 1);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  pendingHeld = 1;
  return true;
}

void releasePendingFile() {
  pendingHeld = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
}

void removePendingFile() {
  if (!pendingHeld) return;
  pendingHeld = 0;
  ::unlink(pendingName);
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
