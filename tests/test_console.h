// The console of the unit tests: the program's console on its virtual
// screen alone, with a backend of the tests' own that takes the typed lines
// from a list and stands in for the process at its end.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kirnov {

// Thrown by endProgram while the test console is in use, in place of
// ending the process, so that a test can check how the program would end.
struct ProgramEnded {
  int status;
  std::string message;
};

// Starts (or restarts) the console without a terminal: a blank virtual
// screen, the cursor at (1, 1), and typed lines taken in order from the list
// (the keyboard reader is reset too). When the list is used up, the next
// read ends the program with kExitEndOfInput (throws ProgramEnded).
void startTestConsole(std::vector<std::string> typedLines);
// Text of a screen line (1..25), all 80 columns.
std::string screenLineText(int line);
// The same without its trailing blanks.
std::string screenLineTrimmed(int line);
// Typed lines not yet read.
std::size_t typedLinesLeft();
// Called at every read of a typed line, before the line is taken: where the
// terminal backend refreshes the terminal. startTestConsole removes it.
void setReadHook(std::function<void()> hook);
// The bytes the terminal backend would send now to bring a terminal from the
// screen of the previous call (a blank one at the start) to the current one.
std::string takeTerminalRefresh();

}  // namespace kirnov
