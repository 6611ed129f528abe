#include "console/console.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "console/dialogue.h"
#include "console_fixture.h"
#include "model/exit_status.h"
#include "model/reader.h"

namespace kirnov {
namespace {

using VirtualScreen = ConsoleTest;

TEST_F(VirtualScreen, WrapsAtColumnEightyAndScrollsOnTheLastLine) {
  startTestConsole({});
  console.moveCursor(79, 3);
  console.writeText("abc");
  EXPECT_EQ(screenLineText(3).substr(78), "ab");
  EXPECT_EQ(screenLineTrimmed(4), "c");
  console.moveCursor(1, 25);
  console.writeText(std::string(80, 'x'));
  EXPECT_EQ(console.cursorLine(), 25) << "a full line does not scroll by itself";
  console.writeLineEnd();
  EXPECT_EQ(screenLineTrimmed(24), std::string(80, 'x'));
  EXPECT_EQ(screenLineTrimmed(25), "");
  EXPECT_EQ(screenLineTrimmed(3), "c") << "everything moved up one line";
}

TEST_F(VirtualScreen, ControlBytesShowAsStandIns) {
  startTestConsole({});
  console.writeText("A\x1b[2J\x07\xc3\xa9");
  EXPECT_EQ(screenLineTrimmed(1), "A?[2J??");
}

// A character of a tag takes one cell whatever its bytes, so that a tag of
// 8 characters keeps the screens' columns; a byte that begins no valid
// character is one stand-in of its own.
TEST_F(VirtualScreen, ACharacterOfSeveralBytesTakesOneCell) {
  startTestConsole({});
  console.writeText(
      "\xc3\x9c"
      "BERLANG|\xe2\x82\xac|\xf0\x9f\x94\xa7|\xc3|\x80\x80|");
  EXPECT_EQ(screenLineTrimmed(1), "?BERLANG|?|?|?|??|");
}

TEST_F(VirtualScreen, ClearToLineEndKeepsTheCursor) {
  startTestConsole({});
  console.writeText("0123456789");
  console.moveCursor(4, 1);
  console.clearToLineEnd();
  EXPECT_EQ(screenLineTrimmed(1), "012");
  EXPECT_EQ(console.cursorColumn(), 4);
}

using Dialogue = ConsoleTest;

TEST_F(Dialogue, ClearedPromptAsksAgainUntilAccepted) {
  startTestConsole({"abc", "0", "", "2.5 psia"});
  double value = 0;
  EXPECT_EQ(promptNumberCleared(console, 5, " INLET PRESSURE = ", value), std::nullopt);
  EXPECT_EQ(value, 2.5);
  // The empty line moved the cursor down: the answer stands on the next line.
  EXPECT_EQ(screenLineTrimmed(5), " INLET PRESSURE =");
  EXPECT_EQ(screenLineTrimmed(6), "2.5 psia");
  EXPECT_EQ(console.cursorLine(), 5);
  EXPECT_EQ(console.cursorColumn(), 1);
  EXPECT_EQ(typedLinesLeft(), 0u);
}

TEST_F(Dialogue, FixedColumnPromptCoversTheEarlierAnswer) {
  startTestConsole({"1.5x", "3"});
  double value = 0;
  EXPECT_EQ(promptNumberFixed(console, 7, "   DIAMETER =            ", 17, value), std::nullopt);
  EXPECT_EQ(value, 3);
  EXPECT_EQ(screenLineTrimmed(7), "   DIAMETER =   3");
}

TEST_F(Dialogue, LettersKeepTheirCaseAndOnlyTheFirstCharacterCounts) {
  startTestConsole({"", " y", "X", "yes"});
  char answer = 0;
  EXPECT_EQ(askLetterFixedLine(console, 24, " RERUN ? ", "NYny", answer), std::nullopt);
  EXPECT_EQ(answer, 'y');
  EXPECT_EQ(typedLinesLeft(), 0u);
  startTestConsole({"d", "b"});
  console.moveCursor(1, 14);
  EXPECT_EQ(tryLetterMenuLine(console, "  ? ", "ABCabc", answer), std::nullopt);
  EXPECT_EQ(answer, 0);
  EXPECT_EQ(console.cursorLine(), 14);
  EXPECT_EQ(tryLetterMenuLine(console, "  ? ", "ABCabc", answer), std::nullopt);
  EXPECT_EQ(answer, 'b');
}

// A question the keyboard gives no answer to hands the reason back to the
// screen that asked, the screen left as the last read found it: the end of
// input stays (every later question is left at once, with nothing drawn),
// a back-out lasts only as long as the scope that allows it.
TEST_F(Dialogue, UnansweredQuestionsGiveTheReasonBack) {
  const std::string esc = "\x1b";
  struct Case {
    const char* name;
    std::vector<std::string> typed;
    bool backOutAllowed;
    Unanswered reason;
  };
  const Case cases[] = {
      {"input ends after refused answers", {"abc", "0"}, false, Unanswered::inputEnded},
      {"input ends at once", {}, true, Unanswered::inputEnded},
      {"Esc on an empty line", {"abc", esc, "5"}, true, Unanswered::backedOut},
      {"Esc that takes back the line, then Esc on the empty line",
       {"12" + esc, esc, "5"},
       true,
       Unanswered::backedOut},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startTestConsole(c.typed);
    double value = 0;
    std::optional<BackOutScope> scope;
    if (c.backOutAllowed) scope.emplace(console);
    EXPECT_EQ(promptNumberCleared(console, 3, "X = ", value), c.reason);
    const std::string atTheEnd = screenLineText(3);
    char letter = 0;
    EXPECT_EQ(askLetterFixedLine(console, 24, " RERUN ? ", "NYny", letter), c.reason)
        << "the next question is left for the same reason";
    EXPECT_EQ(screenLineTrimmed(24), "") << "and draws nothing";
    EXPECT_EQ(screenLineText(3), atTheEnd);
    scope.reset();
    if (c.reason == Unanswered::backedOut) {
      EXPECT_EQ(promptNumberCleared(console, 3, "X = ", value), std::nullopt)
          << "the keyboard gives lines again once the scope has closed";
      EXPECT_EQ(value, 5);
    } else {
      EXPECT_EQ(console.unanswered(), Unanswered::inputEnded) << "the end of input stays";
    }
  }
  // Outside a back-out scope Esc on an empty line does nothing.
  startTestConsole({esc, "7"});
  double value = 0;
  EXPECT_EQ(promptNumberCleared(console, 3, "X = ", value), std::nullopt);
  EXPECT_EQ(value, 7);
}

using TerminalRefresh = ConsoleTest;

TEST_F(TerminalRefresh, SendsOnlyWhatChanged) {
  startTestConsole({});
  takeTerminalRefresh();
  for (int line = 1; line <= kScreenLines; ++line) {
    console.moveCursor(1, line);
    console.writeText(std::string(kScreenColumns - 1, static_cast<char>('a' + line % 26)));
  }
  const std::string full = takeTerminalRefresh();
  EXPECT_GT(full.size(), 25u * 79u);
  console.moveCursor(10, 12);
  console.writeText("Z");
  EXPECT_EQ(takeTerminalRefresh(), "\x1b[?25l\x1b[12;10HZ\x1b[?25h");
  EXPECT_EQ(takeTerminalRefresh(), "") << "nothing changed: nothing is sent";
  console.moveCursor(1, 24);
  EXPECT_EQ(takeTerminalRefresh(), "\x1b[24H") << "a moved cursor alone needs no hiding";
}

}  // namespace
}  // namespace kirnov
