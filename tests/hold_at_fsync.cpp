// Preloaded into a real executable by the file safety tests: the program's
// first fsync, made on a temporary file of a save or a report before any is
// put in place, writes one line to the descriptor named by KIRNOV_HOLD_FD
// and then waits until a signal ends the program. A test can so send its
// signal while the temporary files are certain to exist, without a race.
#include <unistd.h>

#include <cstdlib>

extern "C" int fsync(int) {
  if (const char* fd = std::getenv("KIRNOV_HOLD_FD")) {
    static constexpr char kHeld[] = "held at fsync\n";
    const ssize_t ignored = ::write(std::atoi(fd), kHeld, sizeof kHeld - 1);
    (void)ignored;
  }
  for (;;) ::pause();
}
