// The console of the unit tests: a console on its virtual screen alone, on
// a backend of the tests' own that takes the typed lines from a list and
// stands in for the process at its end. It needs the console library alone;
// the screens' tests hold it in a session (test_session.h).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/console_backend.h"

namespace kirnov {

// Thrown by Console::finish while the test console is in use, in place of
// the driver ending the process, so that a test can check how the program
// would end.
struct ProgramEnded {
  int status;
  std::string message;
};

class TestBackend;

// Works on a console that lives as long as it does.
class TestConsole {
 public:
  explicit TestConsole(Console& console) : console_(console) {}
  TestConsole(const TestConsole&) = delete;
  TestConsole& operator=(const TestConsole&) = delete;

  // Starts (or restarts) the console without a terminal: a blank virtual
  // screen, the cursor at (1, 1), and typed lines taken in order from the
  // list (the keyboard reader is reset too). When the list is used up, the
  // next read finds the end of input (Unanswered::inputEnded).
  // The model of a session is left as it is.
  void startTestConsole(std::vector<std::string> typedLines);
  // Text of a screen line (1..25), all 80 columns.
  std::string screenLineText(int line) const;
  // The same without its trailing blanks.
  std::string screenLineTrimmed(int line) const;
  // The first line (1..25) that is `text` up to trailing blanks; 0 when
  // none is: for lines that a longer kind menu moves.
  int screenLineHolding(const std::string& text) const;
  // Typed lines not yet read.
  std::size_t typedLinesLeft() const;
  // Called at every read of a typed line, before the line is taken: where
  // the terminal backend refreshes the terminal. startTestConsole removes it.
  void setReadHook(std::function<void()> hook);
  // The bytes the terminal backend would send now to bring a terminal from
  // the screen of the previous call (a blank one at the start) to the
  // current one.
  std::string takeTerminalRefresh();

 private:
  Console& console_;
  TestBackend* backend_ = nullptr;  // owned by the console
  console_detail::ScreenState lastPainted_;
};

}  // namespace kirnov
