// The console every screen talks to: a virtual 80x25 text screen that holds
// the truth (cells and cursor), drawn by a terminal backend or dumped as plain
// text, and a line-buffered keyboard with echo.
//
// Positions are (column, line), both from 1, line 1 at the top. Text that
// reaches column 80 continues on the next line; a line end written on line 25
// scrolls the screen up by one line.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "console/screen_size.h"

namespace kirnov {

namespace console_detail {
struct ScreenState;
}

// Chooses the backend: the terminal one when standard input and output are
// both terminals, the plain one otherwise. Installs the exit and signal
// handling that puts the terminal back as it was.
void startConsole();

void clearScreen();
void clearToLineEnd();
void moveCursor(int column, int line);
int cursorLine();
int cursorColumn();
// Writes text at the cursor. Bytes outside printable ASCII are shown as a
// visible stand-in, never sent to the terminal as they are.
void writeText(std::string_view text);
void writeLineEnd();
// Text, then a line end.
void writeLine(std::string_view text);

// A copy of the screen (every cell) and of how often it has scrolled, so
// that scrolling can be taken back.
class ScreenCopy {
 public:
  ScreenCopy();
  ~ScreenCopy();
  ScreenCopy(const ScreenCopy&) = delete;
  ScreenCopy& operator=(const ScreenCopy&) = delete;
  // Moves every line back down by the lines the screen has scrolled since
  // the copy was made; the lines that went off the top come back from the
  // copy, those pushed below line 25 are dropped. The cursor keeps its place.
  void undoScrolling() const;

 private:
  std::unique_ptr<console_detail::ScreenState> state_;
  long long scrolls_;
};

// One line typed at the keyboard, edited and echoed at the cursor; Enter
// moves the cursor to the start of the next line. At the end of input the
// program ends with kExitEndOfInput. The line holds no control characters.
// Within a BackOutScope, Esc on an empty line throws BackedOut.
std::string readKeyboardLine();

// The user backed out of a screen: Esc on an empty line.
struct BackedOut {};

// While one lives, Esc on an empty line backs out of the screen being
// answered (the keyboard read throws BackedOut); elsewhere the key does
// nothing on an empty line.
class BackOutScope {
 public:
  BackOutScope();
  ~BackOutScope();
  BackOutScope(const BackOutScope&) = delete;
  BackOutScope& operator=(const BackOutScope&) = delete;

 private:
  bool previous_;
};
// Waits for one key (the plain backend takes one input line for it).
void waitForKey();

// Ends the program: draws the last screen, restores the terminal, writes the
// message (if any) to standard error and exits with the status.
[[noreturn]] void endProgram(int status, std::string_view message = {});

}  // namespace kirnov
