// The console every screen talks to: a virtual 80x25 text screen that holds
// the truth (cells and cursor), drawn by a terminal backend or dumped as plain
// text, and a line-buffered keyboard with echo.
//
// Positions are (column, line), both from 1, line 1 at the top. Text that
// reaches column 80 continues on the next line; a line end written on line 25
// scrolls the screen up by one line.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "console/console_backend.h"
#include "model/reader.h"

namespace kirnov {

// Why a question took no answer, handed back to the screen that asked it:
// the keyboard (or standard input) ended, or the user backed out of the
// screen with Esc on an empty line. The console never ends the program for
// either; the screen passes it on to where it is acted on (the review menu
// for a back-out, the driver for the end of input).
enum class Unanswered { inputEnded, backedOut };

// How the process ends at once on Ctrl-C, once the console has finished:
// the driver's own ending, handed to start(). It does not return.
using ProcessEnd = void (*)(int status);

// The console of one run of the program: its virtual screen, the backend
// that shows the screen and feeds it typed lines, and the keyboard reader
// over those lines. The session holds one and hands it to every screen.
class Console {
 public:
  // A blank screen on the plain backend (standard input and output), until
  // start() or useBackend() chooses another.
  Console();
  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // Chooses the backend: the terminal one when standard input and output
  // are both terminals, the plain one otherwise. Installs the exit and
  // signal handling that puts the terminal back as it was. Ctrl-C, the
  // one key that is no answer to hand back, ends the program through
  // endProcess.
  void start(ProcessEnd endProcess);
  // Starts afresh on a backend of the caller's (a test's): a blank screen,
  // the cursor at (1, 1), no partly read keyboard line.
  void useBackend(std::unique_ptr<console_detail::Backend> backend);

  void clearScreen();
  void clearToLineEnd();
  void moveCursor(int column, int line);
  int cursorLine() const;
  int cursorColumn() const;
  // Writes text at the cursor. Bytes outside printable ASCII are shown as a
  // visible stand-in, never sent to the terminal as they are.
  void writeText(std::string_view text);
  void writeLineEnd();
  // Text, then a line end.
  void writeLine(std::string_view text);
  // Takes back the last echoed character: the cursor steps back one cell
  // (to the end of the line above from column 1) and blanks it.
  void eraseBackOne();

  // Every cell and the cursor, as the backends draw them.
  const console_detail::ScreenState& screen() const { return screen_; }

  // Whether more was typed on the last line than a line holds: what was
  // read of it is its first 126 characters.
  bool lastLineTooLong() const { return lastLineTooLong_; }
  // The keyboard as a reader of the typed lines, read with the same
  // primitives as the configuration files. Each line is edited and echoed
  // at the cursor, and Enter moves the cursor to the start of the next
  // line; a line holds no control characters. When no line comes (the
  // input ended, or Esc backed out within a BackOutScope) the reader finds
  // the end of its source, and unanswered() says why.
  Reader& keyboard() { return keyboard_; }
  // Why the keyboard has stopped giving lines, if it has: after the end of
  // input every later read finds the end at once, with nothing drawn; a
  // back-out lasts until its BackOutScope closes.
  std::optional<Unanswered> unanswered() const { return unanswered_; }
  // Waits for one key (the plain backend takes one input line for it).
  [[nodiscard]] std::optional<Unanswered> waitForKey();

  // The console's part of the end of the program: draws the last screen,
  // restores the terminal and writes the message (if any) to standard
  // error. Ending the process with the status is the driver's part.
  void finish(int status, std::string_view message = {});
  // Ctrl-C: ends the program at once, from whatever question is being
  // asked: the console finishes with the note of the interruption, any
  // temporary file of a save is removed, and the driver's ending ends the
  // process with status 130.
  [[noreturn]] void interrupt();

 private:
  friend class ScreenCopy;
  friend class BackOutScope;

  // The typed lines as the keyboard reader's source: its end is the end
  // of input or a back-out.
  class KeyboardSource : public LineSource {
   public:
    explicit KeyboardSource(Console& console) : console_(console) {}
    bool nextLine(std::string& line) override { return console_.readKeyboardLine(line); }

   private:
    Console& console_;
  };

  console_detail::Backend& backend();
  void newLine();
  void scrollUp();
  void putCharacter(char c);
  // One typed line; false, with unanswered_ set, when none comes.
  bool readKeyboardLine(std::string& line);

  console_detail::ScreenState screen_;
  // Lines the screen has scrolled up since the start.
  long long scrollCount_ = 0;
  std::unique_ptr<console_detail::Backend> backend_;
  // Whether Esc on an empty line backs out of the screen (BackOutScope).
  bool backOutAllowed_ = false;
  bool lastLineTooLong_ = false;
  std::optional<Unanswered> unanswered_;
  ProcessEnd endProcess_ = nullptr;
  KeyboardSource keyboardSource_{*this};
  Reader keyboard_{keyboardSource_};
};

// A copy of the screen (every cell) and of how often it has scrolled, so
// that scrolling can be taken back.
class ScreenCopy {
 public:
  explicit ScreenCopy(Console& console);
  ScreenCopy(const ScreenCopy&) = delete;
  ScreenCopy& operator=(const ScreenCopy&) = delete;
  // Moves every line back down by the lines the screen has scrolled since
  // the copy was made; the lines that went off the top come back from the
  // copy, those pushed below line 25 are dropped. The cursor keeps its place.
  void undoScrolling() const;

 private:
  Console& console_;
  console_detail::ScreenState state_;
  long long scrolls_;
};

// While one lives, Esc on an empty line backs out of the screen being
// answered (the keyboard read gives Unanswered::backedOut); elsewhere the
// key does nothing on an empty line. When it closes, a back-out taken
// within it is done with: the keyboard gives lines again.
class BackOutScope {
 public:
  explicit BackOutScope(Console& console);
  ~BackOutScope();
  BackOutScope(const BackOutScope&) = delete;
  BackOutScope& operator=(const BackOutScope&) = delete;

 private:
  Console& console_;
  bool previous_;
};

}  // namespace kirnov
