// The painter of the terminal backend: the fewest bytes it finds that bring
// a terminal showing one 80x25 screen to another. A key echoed at the
// cursor costs the key's byte alone, so typing stays light on a slow line,
// and a new screen costs little more than its text.
//
// Line by line from the top, it writes the changed cells, rewriting the
// unchanged cells between two changes where that is shorter than moving the
// cursor, and clears a line's tail that has become blank with the
// erase-to-end sequence where that is shorter than writing blanks. Each
// cursor move takes the shortest of the absolute and relative forms. When
// clearing the whole screen and drawing it afresh is shorter, it does that.
// The cursor is hidden while cells off the line where it stands are drawn,
// so that it never flickers across the screen; an echo needs no hiding.
//
// Autowrap is off: a cell written in column 80 leaves the cursor there on
// the terminals that follow the standard, and the painter takes the column
// as unknown then, so that its next move is an absolute one.
#include <algorithm>
#include <string>

#include "console/console_backend.h"

namespace kirnov::console_detail {

namespace {

using Row = std::array<char, kScreenColumns>;

// Where the terminal's cursor stands; column 0 when it is not known.
struct Cursor {
  int line = 1;
  int column = 1;
};

std::string sequence(int parameter, char final) {
  return "\x1b[" + (parameter == 1 ? std::string() : std::to_string(parameter)) + final;
}

std::string absoluteMove(int line, int column) {
  if (column == 1) return line == 1 ? "\x1b[H" : "\x1b[" + std::to_string(line) + "H";
  return "\x1b[" + std::to_string(line) + ';' + std::to_string(column) + 'H';
}

// The shortest bytes that move the cursor from `at` to (line, column).
std::string cursorMove(Cursor at, int line, int column) {
  if (at.line == line && at.column == column) return {};
  std::string best = absoluteMove(line, column);
  const auto consider = [&best](std::string candidate) {
    if (candidate.size() < best.size()) best = std::move(candidate);
  };
  if (column == 1 && line == at.line) consider("\r");
  // A line feed only below line 25, where it cannot scroll.
  if (column == 1 && line == at.line + 1) consider("\r\n");
  if (at.column == 0) return best;
  if (line == at.line) {
    if (column == at.column - 1) consider("\b");
    consider(column > at.column ? sequence(column - at.column, 'C')
                                : sequence(at.column - column, 'D'));
  } else if (column == at.column) {
    consider(line > at.line ? sequence(line - at.line, 'B') : sequence(at.line - line, 'A'));
  }
  return best;
}

// Bytes that take the cursor to (line, column) of `row`: a move, or the
// row's own cells from the cursor onwards when it stands on the line to the
// left and they are shorter (those cells are on the terminal already).
void reach(std::string& out, Cursor& at, int line, int column, const Row& row) {
  std::string move = cursorMove(at, line, column);
  const int between = column - at.column;
  if (at.line == line && at.column > 0 && between > 0 &&
      static_cast<std::size_t>(between) < move.size()) {
    out.append(row.begin() + (at.column - 1), row.begin() + (column - 1));
  } else {
    out += move;
  }
  at = {line, column};
}

void writeCell(std::string& out, Cursor& at, char cell) {
  out += cell;
  at.column = at.column == kScreenColumns ? 0 : at.column + 1;
}

// The changed cells of columns first..last of a line.
void paintCells(std::string& out, Cursor& at, int line, const Row& before, const Row& after,
                int first, int last) {
  for (int column = first; column <= last; ++column) {
    if (before[column - 1] == after[column - 1]) continue;
    reach(out, at, line, column, after);
    writeCell(out, at, after[column - 1]);
  }
}

int lastNonBlank(const Row& row) {
  for (int column = kScreenColumns; column >= 1; --column)
    if (row[column - 1] != ' ') return column;
  return 0;
}

// One line: the changed cells up to the line's last non-blank cell, then
// its tail, by blanks or by the erase-to-end sequence, whichever is shorter.
void paintLine(std::string& out, Cursor& at, int line, const Row& before, const Row& after) {
  if (before == after) return;
  const int textEnd = lastNonBlank(after);
  paintCells(out, at, line, before, after, 1, textEnd);
  if (textEnd == kScreenColumns) return;
  int tailStart = textEnd + 1;  // the first cell of the tail to blank
  while (tailStart <= kScreenColumns && before[tailStart - 1] == after[tailStart - 1]) ++tailStart;
  if (tailStart > kScreenColumns) return;
  std::string blanks;
  Cursor atBlanks = at;
  paintCells(blanks, atBlanks, line, before, after, tailStart, kScreenColumns);
  std::string erase;
  Cursor atErase = at;
  reach(erase, atErase, line, tailStart, after);
  erase += "\x1b[K";
  if (erase.size() < blanks.size()) {
    out += erase;
    at = atErase;
  } else {
    out += blanks;
    at = atBlanks;
  }
}

// The cells and the cursor, from `start` on a terminal that shows `before`;
// `offCursorLine` tells whether a cell off the cursor's line was written.
std::string paintFrom(Cursor start, const ScreenState& before, const ScreenState& after,
                      bool& offCursorLine) {
  std::string out;
  Cursor at = start;
  offCursorLine = false;
  for (int line = 1; line <= kScreenLines; ++line) {
    const std::size_t sizeBefore = out.size();
    paintLine(out, at, line, before.cells[line - 1], after.cells[line - 1]);
    if (out.size() != sizeBefore && line != start.line) offCursorLine = true;
  }
  out += cursorMove(at, after.line, std::min(after.column, kScreenColumns));
  return out;
}

}  // namespace

std::string paintChanges(const ScreenState& drawn, const ScreenState& now, bool full) {
  static const ScreenState blank;
  // The clear leaves the cursor at home.
  static constexpr char kClear[] = "\x1b[H\x1b[2J";
  static constexpr char kHide[] = "\x1b[?25l";
  static constexpr char kShow[] = "\x1b[?25h";
  bool offCursorLine = true;
  const std::string cleared = kClear + paintFrom({1, 1}, blank, now, offCursorLine);
  if (!full) {
    // The last refresh left the cursor where the screen had it.
    const Cursor start{drawn.line, std::min(drawn.column, kScreenColumns)};
    const std::string changes = paintFrom(start, drawn, now, offCursorLine);
    if (!offCursorLine) return changes;
    if (changes.size() <= cleared.size()) return kHide + changes + kShow;
  }
  return kHide + cleared + kShow;
}

}  // namespace kirnov::console_detail
