// The terminal backend on a pseudo-terminal of its own: the bytes it sends
// from the way in to the way out.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

#include "core/console.h"
#include "core/console_backend.h"
#include "core/console_testing.h"

namespace kirnov::console_detail {
namespace {

// A pseudo-terminal of 80x25: the backend works on its terminal side, the
// test types on the other side and reads what the backend sent.
class PseudoTerminal {
 public:
  PseudoTerminal() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
    terminal_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY);
    winsize size{};
    size.ws_col = kScreenColumns;
    size.ws_row = kScreenLines;
    ::ioctl(master_, TIOCSWINSZ, &size);
  }
  ~PseudoTerminal() {
    if (terminal_ >= 0) ::close(terminal_);
    if (master_ >= 0) ::close(master_);
  }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  bool open() const { return terminal_ >= 0; }
  int terminal() const { return terminal_; }
  void type(std::string_view keys) const {
    ASSERT_EQ(::write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }
  // Everything the backend has sent so far.
  std::string sent() const {
    std::string bytes;
    pollfd ready{master_, POLLIN, 0};
    char buffer[4096];
    while (::poll(&ready, 1, 100) > 0) {
      const ssize_t got = ::read(master_, buffer, sizeof buffer);
      if (got <= 0) break;
      bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return bytes;
  }

 private:
  int master_ = -1;
  int terminal_ = -1;
};

std::size_t countOf(const std::string& text, std::string_view part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}

// The way in clears the screen; the first screen is drawn onto that blank
// screen without a clear of its own.
TEST(TerminalBackend, TheFirstScreenSendsNoSecondClear) {
  PseudoTerminal pty;
  ASSERT_TRUE(pty.open());
  startTestConsole({});
  moveCursor(9, 6);
  writeText("KIRNOV");
  moveCursor(25, 24);
  writeText("PRESS ENTER TO CONTINUE");
  const auto backend = makeTerminalBackend(pty.terminal(), pty.terminal());
  ASSERT_NE(backend, nullptr);
  pty.type("\r");
  std::string line;
  ASSERT_EQ(backend->readLine(line, false), LineRead::taken);
  backend->finish();
  const std::string sent = pty.sent();
  EXPECT_EQ(countOf(sent, "\x1b[2J"), 1u);
  EXPECT_NE(sent.find("\x1b[6;9HKIRNOV\x1b[24;25HPRESS ENTER TO CONTINUE"), std::string::npos);
}

// Esc on an empty line, alone (no byte follows it within an escape
// sequence's time): a back-out where the screen takes one, and nothing at
// all elsewhere, where the line read goes on.
TEST(TerminalBackend, EscOnAnEmptyLineBacksOutWhereAllowed) {
  PseudoTerminal pty;
  ASSERT_TRUE(pty.open());
  startTestConsole({});
  const auto backend = makeTerminalBackend(pty.terminal(), pty.terminal());
  ASSERT_NE(backend, nullptr);
  std::string line = "stale";
  pty.type("\x1b");
  EXPECT_EQ(backend->readLine(line, true), LineRead::backedOut);
  EXPECT_EQ(line, "");

  pty.type("\x1b");
  std::thread later([&pty] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    pty.type("7\r");
  });
  EXPECT_EQ(backend->readLine(line, false), LineRead::taken);
  later.join();
  EXPECT_EQ(line, "7");
  backend->finish();
}

}  // namespace
}  // namespace kirnov::console_detail
