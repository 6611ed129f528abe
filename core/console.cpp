// Placeholder until this file is built.
#include "core/console.h"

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
std::string readKeyboardLine() { endProgram(3); }
void waitForKey() {}
[[noreturn]] void endProgram(int status, std::string_view) { std::exit(status); }

}  // namespace kirnov
