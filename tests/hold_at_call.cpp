// Preloaded into a real executable by the file safety tests, to hold it at
// a known step of writing its files, so that a test can send a signal at
// that step without a race. The first call of the function named by
// KIRNOV_HOLD_AT ("fsync", made on a temporary file before any is put in
// place, or "rename", the first file put in place) writes one line to the
// descriptor KIRNOV_HOLD_FD. With KIRNOV_RELEASE_FD the call then goes on
// once a byte can be read there; without, it waits until a signal ends the
// program.
#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

bool heldOnce = false;

// Whether this call of the function is the one to hold at: then announced,
// and waited on until released (or for ever).
void holdAt(const char* function) {
  const char* chosen = std::getenv("KIRNOV_HOLD_AT");
  const char* fd = std::getenv("KIRNOV_HOLD_FD");
  if (heldOnce || !chosen || !fd || std::strcmp(chosen, function) != 0) return;
  heldOnce = true;
  static constexpr char kHeld[] = "held\n";
  const ssize_t ignored = ::write(std::atoi(fd), kHeld, sizeof kHeld - 1);
  (void)ignored;
  const char* release = std::getenv("KIRNOV_RELEASE_FD");
  if (!release) {
    for (;;) ::pause();
  }
  char byte = 0;
  while (::read(std::atoi(release), &byte, 1) < 0 && errno == EINTR) {
  }
}

template <typename Function>
Function next(const char* name) {
  return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int fsync(int fd) {
  holdAt("fsync");
  static const auto real = next<int (*)(int)>("fsync");
  return real(fd);
}

extern "C" int rename(const char* from, const char* to) {
  holdAt("rename");
  static const auto real = next<int (*)(const char*, const char*)>("rename");
  return real(from, to);
}
