// A pseudo-terminal of 80x25 for the tests of the terminal backend: the
// program works on its terminal side, the test types on the other side and
// reads what the program sent.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/console.h"

namespace kirnov {

class PseudoTerminal {
 public:
  PseudoTerminal() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
    terminal_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY);
    winsize size{};
    size.ws_col = kScreenColumns;
    size.ws_row = kScreenLines;
    if (terminal_ >= 0) ::ioctl(terminal_, TIOCSWINSZ, &size);
  }
  ~PseudoTerminal() {
    if (terminal_ >= 0) ::close(terminal_);
    if (master_ >= 0) ::close(master_);
  }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  bool open() const { return terminal_ >= 0; }
  // The terminal side, for the program.
  int terminal() const { return terminal_; }
  void type(std::string_view keys) const {
    ASSERT_EQ(::write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }
  // Waits until the program has read every byte typed so far (or the long
  // limit passes); true when it has.
  bool typedBytesTaken() const {
    const auto deadline = std::chrono::steady_clock::now() + kLongestWait;
    for (;;) {
      int waiting = 0;
      if (::ioctl(terminal_, FIONREAD, &waiting) != 0) return false;
      if (waiting == 0) return true;
      if (std::chrono::steady_clock::now() > deadline) return false;
      ::usleep(1000);
    }
  }
  // Closes the typing side: the program's next read ends its input.
  void hangUp() {
    if (master_ >= 0) ::close(master_);
    master_ = -1;
  }
  // What the program has sent since the last call, up to and including the
  // first `last` in it; bytes after it are kept for the next call. Waits for
  // `last` to arrive, giving up (with what came) only after a limit far
  // beyond any program's need, so that a slow machine waits longer instead
  // of failing.
  std::string sentUntil(std::string_view last) {
    const auto deadline = std::chrono::steady_clock::now() + kLongestWait;
    std::size_t at = pending_.find(last);
    while (at == std::string::npos) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0 || !readSome(static_cast<int>(left.count()))) break;
      at = pending_.find(last);
    }
    const std::size_t end = at == std::string::npos ? pending_.size() : at + last.size();
    std::string bytes = pending_.substr(0, end);
    pending_.erase(0, end);
    return bytes;
  }

 private:
  static constexpr std::chrono::seconds kLongestWait{20};

  // One read of what is there, waiting at most timeoutMs for it; false when
  // nothing came.
  bool readSome(int timeoutMs) {
    pollfd ready{master_, POLLIN, 0};
    if (::poll(&ready, 1, timeoutMs) <= 0 || !(ready.revents & POLLIN)) return false;
    char buffer[4096];
    const ssize_t got = ::read(master_, buffer, sizeof buffer);
    if (got <= 0) return false;
    pending_.append(buffer, static_cast<std::size_t>(got));
    return true;
  }

  int master_ = -1;
  int terminal_ = -1;
  std::string pending_;
};

}  // namespace kirnov
