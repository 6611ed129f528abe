// Inside the console: the virtual screen that holds the truth, and the
// backends that show it and feed it typed lines.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "console/screen_size.h"
#include "model/ascii.h"

namespace kirnov {
class Console;
}

namespace kirnov::console_detail {

// Exit status after Ctrl-C or a terminating signal: the shell's 128 + SIGINT.
inline constexpr int kExitInterrupted = 130;

struct ScreenState {
  std::array<std::array<char, kScreenColumns>, kScreenLines> cells;
  // Column 81 stands for a full line: the next character wraps first.
  int column = 1;
  int line = 1;

  ScreenState() {
    for (auto& row : cells) row.fill(' ');
  }
  bool operator==(const ScreenState&) const = default;
};

// The keyboard as bytes: the next byte within the time in milliseconds (-1
// waits for ever), kNoByte when none came in time, kInputEnded at the end.
inline constexpr int kNoByte = -1;
inline constexpr int kInputEnded = -2;
using ByteSource = std::function<int(int timeoutMs)>;

// The byte of Ctrl-C: in raw mode it arrives as a key, and ends the program.
inline constexpr int kCtrlC = 0x03;

// A key as the line editor sees it.
enum class KeyKind { character, backspace, escape, enter, endOfInput, interrupt, ignored, none };
struct Key {
  KeyKind kind;
  char character = 0;
};

// The next key from the bytes: a lone Esc is the Esc key, while Esc followed
// at once by more bytes is an escape sequence (arrow or function key, paste
// bracket, Alt with a key), consumed whole and given as ignored.
Key decodeKey(const ByteSource& next);

// What one key did to the line being typed; dropped: a character typed into
// a full line, which keeps it out.
enum class LineStep { typing, dropped, ended, endOfInput, interrupted, backedOut };

// Applies a key to the typed line and to its echo on the console's screen: a
// character is stored (up to 126) and echoed, one more is dropped, Backspace
// takes back one and Esc all of them, Enter ends the line with a line end,
// Ctrl-D ends the input on an empty line. Esc on an empty line reports a back-out, which the
// reader of the line acts on where the screen allows it and ignores
// elsewhere.
LineStep editLine(Console& console, std::string& line, const Key& key);

// How a read of one typed line ended. tooLong: taken, but more was typed
// than the line holds, which keeps its first 126 characters.
enum class LineRead { taken, tooLong, backedOut, inputEnded };

// Whether a line is too long for what it keeps: a character was dropped
// for want of room, and the line has been full ever since (a line taken
// back below its length is the one the user now sees).
class LineLength {
 public:
  void after(LineStep step, const std::string& line) {
    if (step == LineStep::dropped) {
      tooLong_ = true;
    } else if (line.size() < kMaxTypedLine) {
      tooLong_ = false;
    }
  }
  LineRead taken() const { return tooLong_ ? LineRead::tooLong : LineRead::taken; }

 private:
  bool tooLong_ = false;
};

// The line the keyboard keeps from a raw input line, read as keys one byte
// each: printable characters are stored (up to 126, more make the line too
// long), an Esc byte takes back what is stored, every other byte is
// dropped. An Esc byte with nothing stored is a back-out, when
// backOutAllowed (the rest of the raw line is dropped); otherwise it does
// nothing.
LineRead typedText(std::string_view raw, bool backOutAllowed, std::string& kept);

// The ANSI bytes that bring a terminal showing `drawn` to `now`: only the
// changed cells, then the cursor. With `full` the terminal is cleared and
// every non-blank cell drawn.
std::string paintChanges(const ScreenState& drawn, const ScreenState& now, bool full);

// A backend shows the screen of the console that owns it, which each call
// hands it, and feeds that console typed lines.
class Backend {
 public:
  virtual ~Backend() = default;
  // Reads one line, echoed on the screen and ended with a line end. With
  // backOutAllowed, Esc on an empty line ends the read as a back-out, with
  // nothing echoed; otherwise that key does nothing.
  virtual LineRead readLine(Console& console, std::string& line, bool backOutAllowed) = 0;
  // Waits for one key. False at the end of input.
  virtual bool waitKey(Console& console) = 0;
  // The last drawing of the screen, then the terminal as it was.
  virtual void finish(Console& console) = 0;
  // Called by Console::finish once the screen is finished, before the
  // driver ends the process with the status: a backend that stands in for
  // the process (a test's) may throw here instead.
  virtual void ending(int status, std::string_view message) {
    static_cast<void>(status);
    static_cast<void>(message);
  }
};

// A backend fed whole lines: each is cleaned of what the keyboard would not
// store, then echoed on the screen as if typed. One key is one whole line.
class LineFedBackend : public Backend {
 public:
  LineRead readLine(Console& console, std::string& line, bool backOutAllowed) override;
  bool waitKey(Console& console) override;

 protected:
  // The next line without its line end; false at the end of the input.
  virtual bool nextRawLine(const Console& console, std::string& raw) = 0;
};

// The terminal backend on the two descriptors, or nullptr when either is not
// a terminal.
std::unique_ptr<Backend> makeTerminalBackend(int inputFd, int outputFd);

}  // namespace kirnov::console_detail
