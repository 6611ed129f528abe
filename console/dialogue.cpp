#include "console/dialogue.h"

#include "console/console.h"
#include "console/screen_size.h"

namespace kirnov {

namespace {

bool inSet(char answer, std::string_view accepted) {
  return answer != kLineEnd && answer != 0 && accepted.find(answer) != std::string_view::npos;
}

// One answer of a one-letter question: the first character of a line.
char readLetter(Console& console) {
  const char answer = console.keyboard().readAnswer();
  console.keyboard().endLine();
  return answer;
}

ReadStatus readValue(Console& console, double& value) {
  return console.keyboard().readNumber(value);
}
ReadStatus readValue(Console& console, std::int16_t& value) {
  return console.keyboard().readInteger(value);
}

// The cleared-line layout for a number or an integer.
template <typename Value, typename Accept>
void promptCleared(Console& console, int line, std::string_view prompt, Value& field,
                   const Accept& accept) {
  askUntilTaken(console, [&] {
    console.moveCursor(1, line);
    console.clearToLineEnd();
    console.writeText(prompt);
    const ReadStatus status = readValue(console, field);
    console.keyboard().endLine();
    console.moveCursor(1, line);
    return status == ReadStatus::ok && accept(field);
  });
}

}  // namespace

int columnAfter(std::string_view prompt) {
  const std::size_t end = prompt.find_last_not_of(' ');
  const std::size_t text = end == std::string_view::npos ? 0 : end + 1;
  return static_cast<int>(text) + 2;
}

bool anyNumber(double) { return true; }

bool positiveNumber(double value) { return value > 0; }

void askUntilTaken(Console& console, const std::function<bool()>& round) {
  for (;;) {
    const ScreenCopy before(console);
    if (round()) return;
    before.undoScrolling();
  }
}

void promptNumberCleared(Console& console, int line, std::string_view prompt, double& field,
                         const NumberCheck& accept) {
  promptCleared(console, line, prompt, field, accept);
}

void promptIntegerCleared(Console& console, int line, std::string_view prompt, std::int16_t& field,
                          const std::function<bool(std::int16_t)>& accept) {
  promptCleared(console, line, prompt, field, accept);
}

void promptNumberFixed(Console& console, int line, std::string_view prompt, int column,
                       double& field, const NumberCheck& accept) {
  askUntilTaken(console, [&] {
    console.moveCursor(1, line);
    console.writeText(prompt);
    console.moveCursor(column, line);
    const ReadStatus status = console.keyboard().readNumber(field);
    console.keyboard().endLine();
    return status == ReadStatus::ok && accept(field);
  });
}

void promptNumberFixed(Console& console, int line, std::string_view prompt, double& field,
                       const NumberCheck& accept) {
  promptNumberFixed(console, line, prompt, columnAfter(prompt), field, accept);
}

char askLetterMenuLine(Console& console, std::string_view question, const LetterCheck& accept) {
  char answer = 0;
  askUntilTaken(console, [&] {
    const int line = console.cursorLine();
    console.clearToLineEnd();
    console.writeText(question);
    answer = readLetter(console);
    console.moveCursor(1, line);
    return answer != kLineEnd && answer != 0 && accept(answer);
  });
  return answer;
}

char askLetterMenuLine(Console& console, std::string_view question, std::string_view accepted) {
  return askLetterMenuLine(console, question,
                           [accepted](char answer) { return inSet(answer, accepted); });
}

char tryLetterMenuLine(Console& console, std::string_view question, std::string_view accepted) {
  const int line = console.cursorLine();
  console.clearToLineEnd();
  console.writeText(question);
  const char answer = readLetter(console);
  console.moveCursor(1, line);
  return inSet(answer, accepted) ? answer : 0;
}

namespace {

char askFixedLine(Console& console, int line, std::string_view question,
                  const LetterCheck& accept) {
  char answer = 0;
  askUntilTaken(console, [&] {
    console.moveCursor(1, line);
    console.clearToLineEnd();
    console.writeText(question);
    answer = readLetter(console);
    return accept(answer);
  });
  return answer;
}

}  // namespace

char askLetterFixedLine(Console& console, int line, std::string_view question,
                        std::string_view accepted) {
  return askFixedLine(console, line, question,
                      [accepted](char answer) { return inSet(answer, accepted); });
}

char askLetterOrEnterFixedLine(Console& console, int line, std::string_view question,
                               std::string_view accepted) {
  return askFixedLine(console, line, question, [accepted](char answer) {
    return answer == kLineEnd || inSet(answer, accepted);
  });
}

std::string pageHint(int page, int pageCount) {
  return " PAGE " + std::to_string(page) + " OF " + std::to_string(pageCount) +
         " - PRESS ENTER ALONE FOR THE NEXT PAGE";
}

std::optional<std::string> readWholeLine(Console& console) {
  std::string line = console.keyboard().readText(kMaxTypedLine);
  console.keyboard().endLine();
  if (console.lastLineTooLong()) return std::nullopt;
  return line;
}

void pauseForEnter(Console& console) {
  // The console blocks until a line is there; the whole line is dropped.
  console.keyboard().endLine();
}

}  // namespace kirnov
