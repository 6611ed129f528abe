/*
 * Runs the console's line editing on bytes from a queue, with no terminal involved. The bytes go
 * through decodeKey, which makes keys of them, to editLine, which changes the line and its echo
 * until a step ends the line. A second path hands typedText a whole raw line and expects Esc and
 * control bytes to mean the same there. The echo is read back from the test console, which has to
 * be started afresh before each line whose place on the screen is checked.
 */
#include <gtest/gtest.h>

#include <deque>

#include "console/console.h"
#include "console/console_backend.h"
#include "console_fixture.h"

namespace kirnov::console_detail {
namespace {

// Bytes as a terminal would deliver them; a pause stands where the next
// byte comes later than any escape sequence's would.
constexpr int kPause = -100;

class Typing {
 public:
  explicit Typing(std::string bytes, std::deque<int> extra = {}) {
    // The cast keeps bytes from 0x80 up positive. Where char is signed, 0x9c would otherwise
    // become -100 and pass for kPause; the pause itself therefore comes in through extra, as an
    // int.
    for (const char c : bytes) bytes_.push_back(static_cast<unsigned char>(c));
    for (const int b : extra) bytes_.push_back(b);
  }
  int operator()(int timeoutMs) {
    if (bytes_.empty()) return kInputEnded;
    if (bytes_.front() == kPause) {
      // A timed read leaves the pause in place, so it finds no byte however often it is repeated;
      // only a read that waits without limit (a negative timeout) takes the pause away and goes on
      // to the byte behind it.
      if (timeoutMs >= 0) return kNoByte;
      bytes_.pop_front();
    }
    // The pause may have been the last entry, and front() needs a queue that is not empty.
    if (bytes_.empty()) return kInputEnded;
    const int byte = bytes_.front();
    bytes_.pop_front();
    return byte;
  }

 private:
  std::deque<int> bytes_;
};

// Types the bytes into one line: the line, and how the last key ended it.
std::pair<std::string, LineStep> typeLine(Console& console, Typing typing) {
  std::string line;
  // The reference makes every decodeKey call draw on the same queue. The parameter itself is a
  // copy, so the table's own Typing stays unread.
  const ByteSource source = std::ref(typing);
  for (;;) {
    const LineStep step = editLine(console, line, decodeKey(source));
    // A dropped character ends nothing: the keys after it still count.
    if (step != LineStep::typing && step != LineStep::dropped) return {line, step};
  }
}

using LineEditor = ConsoleTest;

TEST_F(LineEditor, KeysEditTheLineAndItsEcho) {
  struct Case {
    const char* name;
    Typing typing;
    const char* line;
    LineStep step;
  };
  // An Esc is alone when a pause or the end of input follows it, while "[D" right behind it makes
  // an arrow key. Literals are split where a hex digit follows a hex escape, since "\x7fa" would
  // be read as a single escape.
  const Case cases[] = {
      {"plain line", Typing("1.5 PSI\r"), "1.5 PSI", LineStep::ended},
      {"line feed ends too", Typing("y\n"), "y", LineStep::ended},
      {"backspace and ctrl-h", Typing("abc\x7f\x08x\r"), "ax", LineStep::ended},
      {"backspace on empty line",
       Typing("\x7f\x7f"
              "a\r"),
       "a", LineStep::ended},
      {"lone esc takes back the line", Typing("abc\x1b", {kPause, 'd', '\r'}), "d",
       LineStep::ended},
      {"esc on an empty line backs out", Typing("\x1b"), "", LineStep::backedOut},
      {"esc takes back the line, a second one backs out", Typing("ab\x1b", {kPause, 0x1b}), "",
       LineStep::backedOut},
      {"arrow key is ignored", Typing("ab\x1b[Dc\r"), "abc", LineStep::ended},
      {"function key with parameters", Typing("a\x1b[15~b\r"), "ab", LineStep::ended},
      {"ss3 key", Typing("a\x1bOPb\r"), "ab", LineStep::ended},
      {"paste brackets", Typing("\x1b[200~12\x1b[201~\r"), "12", LineStep::ended},
      {"control bytes are not stored",
       Typing("a\tb\x01\x7f"
              "c\r"),
       "ac", LineStep::ended},
      {"non-ascii bytes are not stored", Typing("\xc3\xa9z\r"), "z", LineStep::ended},
      {"ctrl-d on empty line", Typing("\x04"), "", LineStep::endOfInput},
      {"ctrl-d inside a line is ignored", Typing("ab\x04\r"), "ab", LineStep::ended},
      {"ctrl-c", Typing("ab\x03"), "ab", LineStep::interrupted},
      {"input ends", Typing(""), "", LineStep::endOfInput},
  };
  for (const auto& c : cases) {
    startTestConsole({});
    const auto [line, step] = typeLine(console, c.typing);
    EXPECT_EQ(line, c.line) << c.name;
    EXPECT_EQ(step, c.step) << c.name;
    if (step == LineStep::ended) {
      EXPECT_EQ(screenLineTrimmed(1), c.line) << c.name << ": the echo shows the line";
      EXPECT_EQ(console.cursorLine(), 2) << c.name;
    }
  }
}

// A line fed whole (standard input that is no terminal, and the tests) is
// read as the same keys: an Esc byte takes back the line, or, with nothing
// typed, backs out where that is allowed. A line longer than 126 characters
// keeps its first 126 and is told apart as too long, unless an Esc took it
// back.
TEST_F(LineEditor, LinesFedWholeReadEscAsTheKey) {
  struct Case {
    std::string raw;
    bool allowed;
    LineRead read;
    std::string kept;
  };
  // With 130 characters, an Esc and "y", the overrun is forgotten along with the line, so "y" is
  // taken. A tab after 126 characters is not stored and so does not make the line too long.
  const Case cases[] = {
      {"1.5", true, LineRead::taken, "1.5"},
      {"12\x1b"
       "3",
       true, LineRead::taken, "3"},
      {"\x1b", true, LineRead::backedOut, ""},
      {"\x1b", false, LineRead::taken, ""},
      {"\x1b"
       "7",
       false, LineRead::taken, "7"},
      {"ab\x1b\x1b"
       "cd",
       true, LineRead::backedOut, ""},
      {"a\tb\x01", true, LineRead::taken, "ab"},
      {std::string(126, 'x'), true, LineRead::taken, std::string(126, 'x')},
      {std::string(126, 'x') + "\t", true, LineRead::taken, std::string(126, 'x')},
      {std::string(127, 'x'), true, LineRead::tooLong, std::string(126, 'x')},
      {std::string(300, 'x'), false, LineRead::tooLong, std::string(126, 'x')},
      {std::string(130, 'x') + "\x1b" + "y", true, LineRead::taken, "y"},
  };
  for (const Case& c : cases) {
    // The old content shows that a line left empty is really written back as empty; after a
    // back-out the content is not checked.
    std::string kept = "stale";
    EXPECT_EQ(typedText(c.raw, c.allowed, kept), c.read) << c.raw;
    if (c.read != LineRead::backedOut) {
      EXPECT_EQ(kept, c.kept) << c.raw;
    }
  }
}

TEST_F(LineEditor, KeepsAtMostOneHundredTwentySixCharacters) {
  startTestConsole({});
  // Of the 130 characters 126 are kept and 4 dropped. Backspace then leaves 125, and "y" fills the
  // line again: 80 cells on the first screen line and 46 on the second.
  const auto [line, step] = typeLine(console, Typing(std::string(130, 'x') + "\x7f" + "y\r"));
  EXPECT_EQ(line, std::string(125, 'x') + "y");
  EXPECT_EQ(screenLineTrimmed(1), std::string(80, 'x'));
  EXPECT_EQ(screenLineTrimmed(2), std::string(45, 'x') + "y") << "the echo wraps at column 80";
}

TEST_F(LineEditor, BackspaceReturnsAcrossTheWrap) {
  startTestConsole({});
  // From column 79, "a" and "b" fill the line and "c" wraps to the next. The three backspaces must
  // climb back over the wrap for "d" to land in column 79.
  console.moveCursor(79, 1);
  const auto [line, step] = typeLine(console, Typing("abc\x7f\x7f\x7f"
                                                     "d\r"));
  EXPECT_EQ(line, "d");
  EXPECT_EQ(screenLineTrimmed(1), std::string(78, ' ') + "d");
  EXPECT_EQ(screenLineTrimmed(2), "");
}

}  // namespace
}  // namespace kirnov::console_detail
