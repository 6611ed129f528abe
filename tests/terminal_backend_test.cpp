// The terminal backend on a pseudo-terminal of its own: the bytes it sends
// from the way in to the way out.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

#include "console/console.h"
#include "console/console_backend.h"
#include "pseudo_terminal.h"
#include "screen_test.h"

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
using TerminalBackend = ScreenTest;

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

}  // namespace
}  // namespace kirnov::console_detail
