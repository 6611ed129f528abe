// The terminal backend on a pseudo-terminal of its own: the bytes it sends
// from the way in to the way out.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

#include "console/console.h"
#include "console/console_backend.h"
#include "console_fixture.h"
#include "data/text_file.h"
#include "pseudo_terminal.h"
#include "test_directory.h"

namespace kirnov::console_detail {
namespace {

std::size_t countOf(const std::string& text, std::string_view part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}

// The way in clears the screen; the first screen is drawn onto that blank
// screen without a clear of its own.
using TerminalBackend = ConsoleTest;

TEST_F(TerminalBackend, TheFirstScreenSendsNoSecondClear) {
  PseudoTerminal pty;
  ASSERT_TRUE(pty.open());
  startTestConsole({});
  console.moveCursor(9, 6);
  console.writeText("KIRNOV");
  console.moveCursor(25, 24);
  console.writeText("PRESS ENTER TO CONTINUE");
  const auto backend = makeTerminalBackend(pty.terminal(), pty.terminal());
  ASSERT_NE(backend, nullptr);
  pty.type("\r");
  std::string line;
  ASSERT_EQ(backend->readLine(console, line, false), LineRead::taken);
  backend->finish(console);
  // The way out ends with the main screen back.
  const std::string sent = pty.sentUntil("\x1b[?1049l");
  EXPECT_EQ(countOf(sent, "\x1b[2J"), 1u);
  EXPECT_NE(sent.find("\x1b[6;9HKIRNOV\x1b[24;25HPRESS ENTER TO CONTINUE"), std::string::npos);
}

// A character typed into a full line (126) is dropped, and the line is
// taken as too long while it stays full; one taken back below its length is
// the line the user sees, and taken as it is.
TEST_F(TerminalBackend, ALineTypedPastItsLengthIsTooLong) {
  struct Case {
    std::string typed;
    LineRead read;
    std::string line;
  };
  const Case cases[] = {
      {std::string(126, 'x') + "\r", LineRead::taken, std::string(126, 'x')},
      {std::string(300, 'x') + "\r", LineRead::tooLong, std::string(126, 'x')},
      {std::string(130, 'x') + "\x7f\r", LineRead::taken, std::string(125, 'x')},
      {std::string(130, 'x') + "\x7fy\r", LineRead::taken, std::string(125, 'x') + "y"},
  };
  for (const Case& c : cases) {
    PseudoTerminal pty;
    ASSERT_TRUE(pty.open());
    startTestConsole({});
    const auto backend = makeTerminalBackend(pty.terminal(), pty.terminal());
    ASSERT_NE(backend, nullptr);
    pty.type(c.typed);
    std::string line;
    EXPECT_EQ(backend->readLine(console, line, false), c.read) << c.typed.size();
    EXPECT_EQ(line, c.line) << c.typed.size();
    backend->finish(console);
  }
}

// Esc on an empty line, alone (no byte follows it within an escape
// sequence's time): a back-out where the screen takes one, and nothing at
// all elsewhere, where the line read goes on to the end of the input. The
// end of input comes once the Esc has been read, and whether it comes
// within the Esc's wait or after it, the Esc is alone either way: the
// outcome does not depend on how fast the machine is.
TEST_F(TerminalBackend, EscOnAnEmptyLineBacksOutWhereAllowed) {
  PseudoTerminal pty;
  ASSERT_TRUE(pty.open());
  startTestConsole({});
  const auto backend = makeTerminalBackend(pty.terminal(), pty.terminal());
  ASSERT_NE(backend, nullptr);
  std::string line = "stale";
  pty.type("\x1b");
  EXPECT_EQ(backend->readLine(console, line, true), LineRead::backedOut);
  EXPECT_EQ(line, "");

  pty.type("\x1b");
  bool taken = false;
  std::thread typist([&pty, &taken] {
    taken = pty.typedBytesTaken();
    pty.hangUp();
  });
  EXPECT_EQ(backend->readLine(console, line, false), LineRead::inputEnded);
  typist.join();
  EXPECT_TRUE(taken) << "the Esc was never read";
  EXPECT_EQ(line, "");
  backend->finish(console);
}

// Ctrl-C at a question ends the program at once, through the ending the
// driver hands the console: the process exits with 130 (it is not killed by
// a signal, which would make an interactive shell drop the rest of its
// command line), after the terminal is given back and the note written,
// with no temporary file of a save left.
TEST(TerminalInterrupt, CtrlCExitsWith130AfterTheTerminalIsBack) {
  TestDirectory directory;
  PseudoTerminal pty;
  ASSERT_TRUE(pty.open()) << "no pseudo-terminal";
  const pid_t child = ::fork();
  if (child == 0) {
    for (int fd = 0; fd <= 2; ++fd) ::dup2(pty.terminal(), fd);
    Console console;
    console.start(::_exit);
    TextFileOutput pending("LAST.CFG");
    if (pending.create()) ::_exit(1);
    console.keyboard().readText(kMaxTypedLine);
    ::_exit(2);  // not reached: Ctrl-C ends the read
  }
  // Typed once the console has the terminal in its own mode (the mode it
  // took over from flushes what was typed before).
  const std::string wayIn = pty.sentUntil("\x1b[2J");
  ASSERT_NE(wayIn.find("\x1b[?1049h"), std::string::npos)
      << "the console did not take the terminal";
  pty.type("12\x03");
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), kExitInterrupted);
  const std::string sent = pty.sentUntil("kirnov: interrupted; nothing was saved");
  const std::size_t off = sent.find("\x1b[?1049l");
  ASSERT_NE(off, std::string::npos) << "left on the alternate screen";
  EXPECT_NE(sent.find("kirnov: interrupted; nothing was saved", off), std::string::npos)
      << "no note after the terminal was given back";
  EXPECT_EQ(directoryNames(), "") << "the temporary file of the save is left";
}

}  // namespace
}  // namespace kirnov::console_detail
