// Placeholder until this file is built.
#include "core/console.h"
#include "core/console_testing.h"

#include <cstdlib>

namespace kirnov {

void startConsole() {}
void clearScreen() {}
void clearToLineEnd() {}
void moveCursor(int, int) {}
int cursorLine() { return 1; }
int cursorColumn() { return 1; }
bool keyWaiting() { return false; }
void writeText(std::string_view) {}
void writeLineEnd() {}
// No return statement is needed because endProgram never comes back: a read here ends the program
// with status 3.
std::string readKeyboardLine() { endProgram(3); }
void waitForKey() {}
// std::exit runs the atexit handlers and destroys static objects before the process ends with this
// status.
[[noreturn]] void endProgram(int status, std::string_view) { std::exit(status); }

void startTestConsole(std::vector<std::string>) {}
std::string screenLineText(int) { return std::string(80, ' '); }
std::size_t typedLinesLeft() { return 0; }

}  // namespace kirnov
