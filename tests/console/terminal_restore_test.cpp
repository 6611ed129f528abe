// The terminal given back when the program does not end by its own road: a
// fault signal, an abort or an exception that nothing catches. The terminal
// backend runs in a child on a pseudo-terminal; afterwards the terminal must
// be off the alternate screen with its keyboard mode as before, the child
// must have ended by the signal itself (so that a shell reports it), and the
// temporary file of a save under way must be gone.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>

#include "console/console.h"
#include "data/text_file.h"
#include "pseudo_terminal.h"
#include "test_directory.h"

namespace kirnov {
namespace {

constexpr char kAlternateScreenOn[] = "\x1b[?1049h";
constexpr char kAlternateScreenOff[] = "\x1b[?1049l";

// Runs the program's console on the terminal in a child, with a save under
// way, then the ending; gives the signal that ended the child (0 if none).
int endOnTerminal(PseudoTerminal& terminal, const std::function<void()>& ending) {
  const pid_t child = ::fork();
  if (child == 0) {
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    for (int fd = 0; fd <= 2; ++fd) ::dup2(terminal.terminal(), fd);
    Console console;
    console.start(::_exit);
    TextFileOutput pending("LAST.CFG");
    if (pending.create()) ::_exit(1);
    ending();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

// An exception that leaves a function that may not throw: std::terminate.
void throwPastNoexcept() {
  const std::function<void()> thrower = [] { throw std::runtime_error("lost"); };
  const auto boundary = [&thrower]() noexcept { thrower(); };
  boundary();
}

// Recursion until the stack runs out (the flag is never cleared; it only
// keeps the compiler from seeing that the recursion has no end).
volatile bool deeper = true;
int recurseUntilTheStackRunsOut(int depth) {
  volatile char frame[256];
  frame[0] = static_cast<char>(depth);
  if (!deeper) return frame[0];
  return recurseUntilTheStackRunsOut(depth + 1) + frame[0];
}

TEST(TerminalRestore, FaultsAbortsAndUncaughtExceptionsGiveTheTerminalBack) {
  struct Case {
    const char* what;
    std::function<void()> ending;
    int signal;
    const char* note;  // on standard error, after the terminal is back
  };
  const Case cases[] = {
      {"SIGSEGV", [] { ::raise(SIGSEGV); }, SIGSEGV, "ended by a signal"},
      {"SIGBUS", [] { ::raise(SIGBUS); }, SIGBUS, "ended by a signal"},
      {"SIGFPE", [] { ::raise(SIGFPE); }, SIGFPE, "ended by a signal"},
      {"SIGILL", [] { ::raise(SIGILL); }, SIGILL, "ended by a signal"},
      {"SIGABRT", [] { ::raise(SIGABRT); }, SIGABRT, "ended by a signal"},
      {"SIGTRAP", [] { ::raise(SIGTRAP); }, SIGTRAP, "ended by a signal"},
      {"SIGSYS", [] { ::raise(SIGSYS); }, SIGSYS, "ended by a signal"},
      {"abort", [] { std::abort(); }, SIGABRT, "ended by a signal"},
      {"stack overflow", [] { recurseUntilTheStackRunsOut(0); }, SIGSEGV, "ended by a signal"},
      {"uncaught exception", throwPastNoexcept, SIGABRT, "std::runtime_error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestDirectory directory;
    PseudoTerminal terminal;
    ASSERT_TRUE(terminal.open()) << "no pseudo-terminal";
    termios before{};
    ASSERT_EQ(::tcgetattr(terminal.terminal(), &before), 0);

    EXPECT_EQ(endOnTerminal(terminal, c.ending), c.signal);
    // The note on standard error comes last.
    const std::string shown = terminal.sentUntil(c.note);
    const std::size_t on = shown.find(kAlternateScreenOn);
    ASSERT_NE(on, std::string::npos) << "the console did not take the terminal";
    const std::size_t off = shown.find(kAlternateScreenOff, on);
    EXPECT_NE(off, std::string::npos) << "left on the alternate screen";
    EXPECT_NE(shown.find(c.note, off == std::string::npos ? 0 : off), std::string::npos)
        << "no note after the terminal was given back";
    termios after{};
    ASSERT_EQ(::tcgetattr(terminal.terminal(), &after), 0);
    EXPECT_EQ(after.c_lflag, before.c_lflag) << "keyboard mode";
    EXPECT_EQ(after.c_iflag, before.c_iflag) << "input mode";
    EXPECT_EQ(after.c_cc[VMIN], before.c_cc[VMIN]);
    EXPECT_EQ(after.c_cc[VINTR], before.c_cc[VINTR]);
    EXPECT_EQ(directoryNames(), "") << "the temporary file of the save is left";
  }
}

}  // namespace
}  // namespace kirnov
