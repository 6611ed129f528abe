/*
 * Asks the user for numbers and letters at set places on the screen and hands back checked
 * answers. The repeating questions pass one round of work to askUntilTaken, which runs it until it
 * reports success. A round places the cursor, writes the prompt, reads through the shared
 * keyboard() reader, and ends the input line before judging the answer, so that leftovers of a
 * refused line do not answer the next round.
 */
#include "core/dialogue.h"

#include "core/console.h"
#include "core/reader.h"

namespace kirnov {

namespace {

bool inSet(char answer, std::string_view accepted) {
  // A line end and 0 are refused before the search, so a 0 from tryLetterMenuLine can only mean a
  // refused answer.
  return answer != kLineEnd && answer != 0 && accepted.find(answer) != std::string_view::npos;
}

// One answer of a one-letter question: the first character of a line.
char readLetter() {
  const char answer = keyboard().readAnswer();
  keyboard().endLine();
  return answer;
}

}  // namespace

bool anyNumber(double) { return true; }

// Zero is refused, and so is NaN, since comparing it with 0 gives false.
bool positiveNumber(double value) { return value > 0; }

void askUntilTaken(const std::function<bool()>& round) {
  for (;;) {
    // The copy must be taken before the round writes anything; a fresh one is made for each
    // attempt.
    const ScreenCopy before;
    if (round()) return;
    before.undoScrolling();
  }
}

void promptNumberCleared(int line, std::string_view prompt, double& field,
                         const NumberCheck& accept) {
  askUntilTaken([&] {
    moveCursor(1, line);
    clearToLineEnd();
    writeText(prompt);
    // The number is read straight into field and checked there, so a refused -2 stays in field
    // until a later round replaces it.
    const ReadStatus status = keyboard().readNumber(field);
    keyboard().endLine();
    moveCursor(1, line);
    return status == ReadStatus::ok && accept(field);
  });
}

void promptIntegerCleared(int line, std::string_view prompt, std::int16_t& field,
                          const std::function<bool(std::int16_t)>& accept) {
  askUntilTaken([&] {
    moveCursor(1, line);
    clearToLineEnd();
    writeText(prompt);
    const ReadStatus status = keyboard().readInteger(field);
    keyboard().endLine();
    moveCursor(1, line);
    return status == ReadStatus::ok && accept(field);
  });
}

void promptNumberFixed(int line, std::string_view prompt, int column, double& field,
                       const NumberCheck& accept) {
  askUntilTaken([&] {
    moveCursor(1, line);
    writeText(prompt);
    moveCursor(column, line);
    const ReadStatus status = keyboard().readNumber(field);
    keyboard().endLine();
    return status == ReadStatus::ok && accept(field);
  });
}

char askLetterMenuLine(std::string_view question, const LetterCheck& accept) {
  char answer = 0;
  askUntilTaken([&] {
    // Noted before the read, so that the cursor can return to column 1 of the question's own line
    // afterwards.
    const int line = cursorLine();
    clearToLineEnd();
    writeText(question);
    answer = readLetter();
    moveCursor(1, line);
    return answer != kLineEnd && answer != 0 && accept(answer);
  });
  return answer;
}

char askLetterMenuLine(std::string_view question, std::string_view accepted) {
  return askLetterMenuLine(question, [accepted](char answer) { return inSet(answer, accepted); });
}

char tryLetterMenuLine(std::string_view question, std::string_view accepted) {
  const int line = cursorLine();
  clearToLineEnd();
  writeText(question);
  const char answer = readLetter();
  moveCursor(1, line);
  return inSet(answer, accepted) ? answer : 0;
}

char askLetterFixedLine(int line, std::string_view question, std::string_view accepted) {
  char answer = 0;
  askUntilTaken([&] {
    moveCursor(1, line);
    clearToLineEnd();
    writeText(question);
    answer = readLetter();
    return inSet(answer, accepted);
  });
  return answer;
}

void pauseForEnter() {
  // The console blocks until a line is there; the whole line is dropped.
  keyboard().endLine();
}

// Only ASCII a to z change: 'c' is 99 - 97 + 65 = 67, 'C'.
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace kirnov
