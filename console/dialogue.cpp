/*
 * Turns typed lines into accepted answers by running each question as a round: place the cursor,
 * write the prompt, read a value or a letter, drop the rest of the line, then judge. The asking
 * forms hand their round to one loop that repeats it until it returns true, while the try form
 * runs once and reports a refusal as 0. All of them share the one keyboard reader and the
 * console's cursor.
 */
#include "console/dialogue.h"

#include "console/console.h"
#include "console/keyboard.h"

namespace kirnov {

namespace {

bool inSet(char answer, std::string_view accepted) {
  // The line end and 0 are refused even if the accepted set contains them, so 0 is free to mean a
  // refusal.
  return answer != kLineEnd && answer != 0 && accepted.find(answer) != std::string_view::npos;
}

// One answer of a one-letter question: the first character of a line.
char readLetter() {
  const char answer = keyboard().readAnswer();
  // Without this, typing YES would answer Y and leave ES to be read by the next question.
  keyboard().endLine();
  return answer;
}

// Overloads on the field's type let one template serve both kinds of value.
ReadStatus readValue(double& value) { return keyboard().readNumber(value); }
ReadStatus readValue(std::int16_t& value) { return keyboard().readInteger(value); }

// The cleared-line layout for a number or an integer.
template <typename Value, typename Accept>
void promptCleared(int line, std::string_view prompt, Value& field, const Accept& accept) {
  askUntilTaken([&] {
    moveCursor(1, line);
    clearToLineEnd();
    writeText(prompt);
    const ReadStatus status = readValue(field);
    keyboard().endLine();
    moveCursor(1, line);
    // The check runs only after a good read; a value it refuses has already been stored in the
    // field.
    return status == ReadStatus::ok && accept(field);
  });
}

}  // namespace

int columnAfter(std::string_view prompt) {
  // For "SIZE:   " the last non-blank is at index 4, so the text is 5 long and the answer starts
  // in column 7. An empty or all-blank prompt gives 2.
  const std::size_t end = prompt.find_last_not_of(' ');
  const std::size_t text = end == std::string_view::npos ? 0 : end + 1;
  return static_cast<int>(text) + 2;
}

bool anyNumber(double) { return true; }

// Zero is refused, and so is a NaN, which compares false.
bool positiveNumber(double value) { return value > 0; }

void askUntilTaken(const std::function<bool()>& round) {
  for (;;) {
    // Taken anew before each round, so a refusal undoes only that round's scrolling.
    const ScreenCopy before;
    if (round()) return;
    before.undoScrolling();
  }
}

void promptNumberCleared(int line, std::string_view prompt, double& field,
                         const NumberCheck& accept) {
  promptCleared(line, prompt, field, accept);
}

void promptIntegerCleared(int line, std::string_view prompt, std::int16_t& field,
                          const std::function<bool(std::int16_t)>& accept) {
  promptCleared(line, prompt, field, accept);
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

void promptNumberFixed(int line, std::string_view prompt, double& field,
                       const NumberCheck& accept) {
  promptNumberFixed(line, prompt, columnAfter(prompt), field, accept);
}

char askLetterMenuLine(std::string_view question, const LetterCheck& accept) {
  char answer = 0;
  askUntilTaken([&] {
    // Nothing moves to column 1 first: the question starts wherever the caller left the cursor.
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

namespace {

char askFixedLine(int line, std::string_view question, const LetterCheck& accept) {
  char answer = 0;
  askUntilTaken([&] {
    moveCursor(1, line);
    clearToLineEnd();
    writeText(question);
    answer = readLetter();
    // Unlike the menu-line form, this passes even an empty answer to the check, which the
    // Enter-taking question relies on.
    return accept(answer);
  });
  return answer;
}

}  // namespace

char askLetterFixedLine(int line, std::string_view question, std::string_view accepted) {
  return askFixedLine(line, question, [accepted](char answer) { return inSet(answer, accepted); });
}

char askLetterOrEnterFixedLine(int line, std::string_view question, std::string_view accepted) {
  return askFixedLine(line, question, [accepted](char answer) {
    return answer == kLineEnd || inSet(answer, accepted);
  });
}

std::string pageHint(int page, int pageCount) {
  return " PAGE " + std::to_string(page) + " OF " + std::to_string(pageCount) +
         " - PRESS ENTER ALONE FOR THE NEXT PAGE";
}

void pauseForEnter() {
  // The console blocks until a line is there; the whole line is dropped.
  keyboard().endLine();
}

}  // namespace kirnov
