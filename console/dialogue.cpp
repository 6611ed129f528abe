/*
 * Draws questions on the virtual screen and reads their answers through the console's keyboard
 * reader. Prompts that insist on an answer wrap one round of drawing, reading and checking in a
 * lambda and hand it to askUntilTaken, which repeats it until the round returns true or the
 * console reports that no answer will come. Answers go into the caller's reference, while the
 * return value tells only whether the question was left unanswered, so callers test that before
 * they use the answer.
 */
#include "console/dialogue.h"

#include "console/console.h"
#include "console/screen_size.h"

namespace kirnov {

namespace {

// Enter alone and 0 are refused before the search, so neither can match whatever the accepted set
// holds.
bool inSet(char answer, std::string_view accepted) {
  return answer != kLineEnd && answer != 0 && accepted.find(answer) != std::string_view::npos;
}

// One answer of a one-letter question: the first character of a line.
char readLetter(Console& console) {
  const char answer = console.keyboard().readAnswer();
  // Drops the rest of the line: after "YES" the answer is Y and "ES" does not reach the next
  // question.
  console.keyboard().endLine();
  return answer;
}

ReadStatus readValue(Console& console, double& value, const NumberCheck& accept) {
  return accept.read(console.keyboard(), value);
}
template <typename Accept>
ReadStatus readValue(Console& console, std::int16_t& value, const Accept&) {
  // The rule plays no part in reading an integer; promptCleared applies it afterwards.
  return console.keyboard().readInteger(value);
}

// The cleared-line layout for a number or an integer.
template <typename Value, typename Accept>
Asked promptCleared(Console& console, int line, std::string_view prompt, Value& field,
                    const Accept& accept) {
  return askUntilTaken(console, [&] {
    console.moveCursor(1, line);
    console.clearToLineEnd();
    console.writeText(prompt);
    const ReadStatus status = readValue(console, field, accept);
    console.keyboard().endLine();
    console.moveCursor(1, line);
    // The rule is asked only after a good read, so it never judges a field that a failed read left
    // behind.
    return status == ReadStatus::ok && accept(field);
  });
}

}  // namespace

// For "NAME: " the last non-blank is at index 4, so the text is 5 long and the result is 7: column
// 6 stays blank. An empty or all-blank prompt gives 2.
int columnAfter(std::string_view prompt) {
  const std::size_t end = prompt.find_last_not_of(' ');
  const std::size_t text = end == std::string_view::npos ? 0 : end + 1;
  return static_cast<int>(text) + 2;
}

bool anyNumber(double) { return true; }

// Refuses zero, and NaN too, since every comparison with NaN is false.
bool positiveNumber(double value) { return value > 0; }

Asked askUntilTaken(Console& console, const std::function<bool()>& round) {
  if (const Asked unanswered = console.unanswered()) return unanswered;
  for (;;) {
    // Copied anew in each round and before anything is drawn, so that undoScrolling has the state
    // from before this round's Enter.
    const ScreenCopy before(console);
    const bool taken = round();
    // Tested before the round's own result, so a round cut short by Esc or the end of input never
    // counts as taken.
    if (const Asked unanswered = console.unanswered()) return unanswered;
    if (taken) return std::nullopt;
    before.undoScrolling();
  }
}

Asked promptNumberCleared(Console& console, int line, std::string_view prompt, double& field,
                          const NumberCheck& accept) {
  return promptCleared(console, line, prompt, field, accept);
}

Asked promptIntegerCleared(Console& console, int line, std::string_view prompt, std::int16_t& field,
                           const std::function<bool(std::int16_t)>& accept) {
  return promptCleared(console, line, prompt, field, accept);
}

Asked promptNumberFixed(Console& console, int line, std::string_view prompt, int column,
                        double& field, const NumberCheck& accept) {
  return askUntilTaken(console, [&] {
    console.moveCursor(1, line);
    console.writeText(prompt);
    // The prompt is written first because its trailing blanks overwrite a refused answer; only
    // then does the cursor go back to the input column.
    console.moveCursor(column, line);
    const ReadStatus status = accept.read(console.keyboard(), field);
    console.keyboard().endLine();
    return status == ReadStatus::ok && accept(field);
  });
}

Asked promptNumberFixed(Console& console, int line, std::string_view prompt, double& field,
                        const NumberCheck& accept) {
  return promptNumberFixed(console, line, prompt, columnAfter(prompt), field, accept);
}

Asked askLetterMenuLine(Console& console, std::string_view question, const LetterCheck& accept,
                        char& answer) {
  answer = 0;
  return askUntilTaken(console, [&] {
    // Enter moves the cursor, so the line is noted first; going back to it lets the next round
    // find the same line.
    const int line = console.cursorLine();
    console.clearToLineEnd();
    console.writeText(question);
    answer = readLetter(console);
    console.moveCursor(1, line);
    return answer != kLineEnd && answer != 0 && accept(answer);
  });
}

Asked askLetterMenuLine(Console& console, std::string_view question, std::string_view accepted,
                        char& answer) {
  return askLetterMenuLine(
      console, question, [accepted](char letter) { return inSet(letter, accepted); }, answer);
}

Asked tryLetterMenuLine(Console& console, std::string_view question, std::string_view accepted,
                        char& answer) {
  answer = 0;
  if (const Asked unanswered = console.unanswered()) return unanswered;
  const int line = console.cursorLine();
  console.clearToLineEnd();
  console.writeText(question);
  answer = readLetter(console);
  if (const Asked unanswered = console.unanswered()) return unanswered;
  console.moveCursor(1, line);
  // A refusal still returns nullopt, so the caller must test answer for 0 as well.
  if (!inSet(answer, accepted)) answer = 0;
  return std::nullopt;
}

namespace {

Asked askFixedLine(Console& console, int line, std::string_view question, const LetterCheck& accept,
                   char& answer) {
  answer = 0;
  return askUntilTaken(console, [&] {
    console.moveCursor(1, line);
    console.clearToLineEnd();
    console.writeText(question);
    answer = readLetter(console);
    // Enter is not ruled out here, unlike in the menu-line form, because askLetterOrEnterFixedLine
    // accepts it.
    return accept(answer);
  });
}

}  // namespace

Asked askLetterFixedLine(Console& console, int line, std::string_view question,
                         std::string_view accepted, char& answer) {
  return askFixedLine(
      console, line, question, [accepted](char letter) { return inSet(letter, accepted); }, answer);
}

Asked askLetterOrEnterFixedLine(Console& console, int line, std::string_view question,
                                std::string_view accepted, char& answer) {
  return askFixedLine(
      console, line, question,
      [accepted](char letter) { return letter == kLineEnd || inSet(letter, accepted); }, answer);
}

std::string pageHint(int page, int pageCount) {
  return " PAGE " + std::to_string(page) + " OF " + std::to_string(pageCount) +
         " - PRESS ENTER ALONE FOR THE NEXT PAGE";
}

Asked readWholeLine(Console& console, std::optional<std::string>& line) {
  line = console.keyboard().readText(kMaxTypedLine);
  console.keyboard().endLine();
  if (const Asked unanswered = console.unanswered()) return unanswered;
  // An overlong line counts as answered but empties the optional, so callers check both results.
  if (console.lastLineTooLong()) line.reset();
  return std::nullopt;
}

Asked pauseForEnter(Console& console) {
  // The console blocks until a line is there; the whole line is dropped.
  console.keyboard().endLine();
  return console.unanswered();
}

}  // namespace kirnov
