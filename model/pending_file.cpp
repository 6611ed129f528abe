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
volatile std::sig_atomic_t placedFiles = 0;
// The stack of the crash handler: a stack overflow leaves none to run on.
alignas(16) char crashStack[64 * 1024];

void onEndingSignal(int signal) {
  const int savedErrno = errno;
  removePendingFile();
  ::signal(signal, SIG_DFL);
  ::raise(signal);
  errno = savedErrno;
}

}  // namespace

const std::vector<int>& endingSignals() {
  static const std::vector<int> signals = [] {
    std::vector<int> list = {SIGHUP,    SIGINT,  SIGQUIT, SIGTERM, SIGPIPE, SIGALRM,
                             SIGVTALRM, SIGPROF, SIGUSR1, SIGUSR2, SIGXCPU};
#ifdef SIGPOLL
    list.push_back(SIGPOLL);
#endif
#ifdef SIGPWR
    list.push_back(SIGPWR);
#endif
#ifdef SIGSTKFLT
    list.push_back(SIGSTKFLT);
#endif
#ifdef SIGRTMIN
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) list.push_back(signal);
#endif
    return list;
  }();
  return signals;
}

const std::vector<int>& crashSignals() {
  static const std::vector<int> signals = {SIGSEGV, SIGBUS,  SIGFPE, SIGILL,
                                           SIGABRT, SIGTRAP, SIGSYS};
  return signals;
}

sigset_t endingSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal : endingSignals()) sigaddset(&set, signal);
  return set;
}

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

void notePlacedFiles() { placedFiles = 1; }

bool filesWerePlaced() { return placedFiles != 0; }

void removePendingFileOnEndingSignals() {
  struct sigaction action {};
  action.sa_handler = onEndingSignal;
  sigemptyset(&action.sa_mask);
  for (const int signal : endingSignals()) {
    struct sigaction previous {};
    if (::sigaction(signal, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) continue;
    ::sigaction(signal, &action, nullptr);
  }
  stack_t stack{};
  stack.ss_sp = crashStack;
  stack.ss_size = sizeof crashStack;
  if (::sigaltstack(&stack, nullptr) == 0) action.sa_flags |= SA_ONSTACK;
  for (const int signal : crashSignals()) ::sigaction(signal, &action, nullptr);
}

}  // namespace kirnov
