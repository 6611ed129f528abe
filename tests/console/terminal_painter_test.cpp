// The bytes the painter sends for one change of the screen, compared
// exactly: the keys of a typed line, changes across the screen, and the
// choice between changes and a cleared screen drawn afresh.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console_backend.h"

namespace kirnov::console_detail {
namespace {

// Column and line count from 1, as in the cursor sequences; screenWith takes 1 off each to index
// the cells.
struct Text {
  int column;
  int line;
  std::string text;
};

// Nothing is clipped here, so a text has to end by column 80 of its line.
ScreenState screenWith(const std::vector<Text>& texts, int cursorColumn, int cursorLine) {
  ScreenState screen;
  for (const Text& t : texts)
    for (std::size_t i = 0; i < t.text.size(); ++i)
      screen
          .cells[static_cast<std::size_t>(t.line - 1)][static_cast<std::size_t>(t.column - 1) + i] =
          t.text[i];
  screen.column = cursorColumn;
  screen.line = cursorLine;
  return screen;
}

// Filling every cell makes a sparse successor costly to reach by changes alone, which forces the
// choice of a clear.
ScreenState fullOf(char c) {
  ScreenState screen;
  for (auto& row : screen.cells) row.fill(c);
  return screen;
}

TEST(TerminalPainter, RefreshBytes) {
  struct Case {
    const char* name;
    ScreenState before;
    ScreenState after;
    bool full;
    std::string bytes;
  };
  // Moves are worked out from the old cursor: from column 10 back to 5 is "\x1b[5D", from 1 on to
  // 10 is "\x1b[9C". Between "A" and "C" the unchanged blank is sent again, one byte where a move
  // takes at least three. After column 80 is written, terminals may hold the cursor at the margin,
  // so its place is sent outright, with the state's column 81 given as 80.
  const Case cases[] = {
      {"a key echoed at the cursor", screenWith({{1, 5, "X = "}}, 5, 5),
       screenWith({{1, 5, "X = 7"}}, 6, 5), false, "7"},
      {"backspace", screenWith({{1, 5, "X = 75"}}, 7, 5), screenWith({{1, 5, "X = 7"}}, 6, 5),
       false, "\b \b"},
      {"esc takes back the line: the tail erased", screenWith({{1, 5, "X = 12345"}}, 10, 5),
       screenWith({{1, 5, "X = "}}, 5, 5), false, "\x1b[5D\x1b[K"},
      {"enter", screenWith({{1, 5, "X = 7"}}, 6, 5), screenWith({{1, 5, "X = 7"}}, 1, 6), false,
       "\r\n"},
      {"a move right on the line", screenWith({{1, 1, "ABCDEFGHIJ"}}, 1, 1),
       screenWith({{1, 1, "ABCDEFGHIZ"}}, 11, 1), false, "\x1b[9CZ"},
      {"the cursor alone, to another line", screenWith({}, 30, 3), screenWith({}, 1, 24), false,
       "\x1b[24H"},
      {"nothing changed", screenWith({{1, 1, "A"}}, 2, 1), screenWith({{1, 1, "A"}}, 2, 1), false,
       ""},
      {"near changes joined, a far one moved to with the cursor hidden", screenWith({}, 1, 1),
       screenWith({{1, 1, "A C"}, {71, 10, "Z"}}, 72, 10), false,
       "\x1b[?25lA C\x1b[10;71HZ\x1b[?25h"},
      {"full redraw", screenWith({{1, 1, "A C"}, {71, 10, "Z"}}, 72, 10),
       screenWith({{1, 1, "A C"}, {71, 10, "Z"}}, 72, 10), true,
       "\x1b[?25l\x1b[H\x1b[2JA C\x1b[10;71HZ\x1b[?25h"},
      {"a sparse screen over a full one: cleared and drawn afresh", fullOf('x'),
       screenWith({{1, 1, "HELLO"}}, 6, 1), false, "\x1b[?25l\x1b[H\x1b[2JHELLO\x1b[?25h"},
      {"a cell in column 80 leaves the cursor's column unknown",
       screenWith({{1, 3, std::string(79, 'a')}}, 80, 3),
       screenWith({{1, 3, std::string(79, 'a') + "b"}}, 81, 3), false, "b\x1b[3;80H"},
  };
  // The before and after states are identical in the full redraw case, so only the full flag can
  // make it send anything; in the sparse case the flag is false and the painter picks the clear
  // itself.
  for (const Case& c : cases) EXPECT_EQ(paintChanges(c.before, c.after, c.full), c.bytes) << c.name;
}

}  // namespace
}  // namespace kirnov::console_detail
