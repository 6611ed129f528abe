// The prompt conventions built on the console and its keyboard reader, each
// asked on the console it is handed: a question is asked again, without a message, until its answer
// is taken.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "console/console.h"
#include "model/ascii.h"

namespace kirnov {

// How a number prompt reads its answer from the keyboard.
using NumberReading = std::function<ReadStatus(Reader&, double&)>;

// What a number prompt takes, and how it reads it: a bare number unless a
// reading is given (the screens give one that takes a number with a unit of
// its field's quantity, converted to the field's unit).
class NumberCheck {
 public:
  // A rule alone (a function or a lambda), read as a bare number.
  template <std::predicate<double> Accept>
  NumberCheck(Accept accept)  // NOLINT(google-explicit-constructor)
      : accept_(std::move(accept)) {}
  NumberCheck(std::function<bool(double)> accept, NumberReading reading)
      : accept_(std::move(accept)), reading_(std::move(reading)) {}

  bool operator()(double value) const { return accept_(value); }
  ReadStatus read(Reader& keyboard, double& value) const {
    return reading_ ? reading_(keyboard, value) : keyboard.readNumber(value);
  }

 private:
  std::function<bool(double)> accept_;
  NumberReading reading_;
};
using LetterCheck = std::function<bool(char)>;

bool anyNumber(double);
bool positiveNumber(double);

// Every question below is answered or left unanswered: it gives back
// nothing once its answer is taken, and the reason (the input ended, or
// Esc backed out of the screen) when the keyboard gave no answer, with
// nothing more drawn. The screen that asked passes the reason on.
using Asked = std::optional<Unanswered>;

// Runs rounds of a question until one takes its answer (returns true) or
// the keyboard gives none. The scrolling of a refused round is taken back,
// so that a question on line 25 is asked again in place: its Enter
// scrolls nothing away and refused answers do not stack up above it.
[[nodiscard]] Asked askUntilTaken(Console& console, const std::function<bool()>& round);

// Cleared-line layout: column 1 of line, clear to line end, prompt, answer
// right behind it; back to column 1 of line; asked again while the read fails
// or accept refuses the value. The field holds the last value read.
[[nodiscard]] Asked promptNumberCleared(Console& console, int line, std::string_view prompt,
                                        double& field, const NumberCheck& accept = positiveNumber);
[[nodiscard]] Asked promptIntegerCleared(Console& console, int line, std::string_view prompt,
                                         std::int16_t& field,
                                         const std::function<bool(std::int16_t)>& accept);
// The column one blank behind a prompt's text, its trailing blanks left out:
// where an answer that follows its prompt is read.
int columnAfter(std::string_view prompt);

// Fixed-column layout of the element screens: the prompt from column 1 of
// line (its trailing blanks cover the input area), the answer at column.
[[nodiscard]] Asked promptNumberFixed(Console& console, int line, std::string_view prompt,
                                      int column, double& field,
                                      const NumberCheck& accept = anyNumber);
// The same with the answer one blank behind the prompt's text.
[[nodiscard]] Asked promptNumberFixed(Console& console, int line, std::string_view prompt,
                                      double& field, const NumberCheck& accept = anyNumber);

// One-letter questions; the answer is the first character of the line, kept
// as typed, put into `answer`. Menu-line form: asked on the cursor's
// current line.
[[nodiscard]] Asked askLetterMenuLine(Console& console, std::string_view question,
                                      const LetterCheck& accept, char& answer);
[[nodiscard]] Asked askLetterMenuLine(Console& console, std::string_view question,
                                      std::string_view accepted, char& answer);
// One round of the menu-line form: the answer, or 0 when it is refused (for
// screens that redraw themselves before asking again).
[[nodiscard]] Asked tryLetterMenuLine(Console& console, std::string_view question,
                                      std::string_view accepted, char& answer);
// Fixed-line form: asked on the given line.
[[nodiscard]] Asked askLetterFixedLine(Console& console, int line, std::string_view question,
                                       std::string_view accepted, char& answer);
// The same, taking an empty answer too (Enter alone), given as kLineEnd.
[[nodiscard]] Asked askLetterOrEnterFixedLine(Console& console, int line, std::string_view question,
                                              std::string_view accepted, char& answer);

// The hint line of a screen shown in pages: which page it is, and that Enter
// on an empty answer shows the next one.
std::string pageHint(int page, int pageCount);

// A whole typed line, as a name is read, put into `line`: none when more
// was typed than a line holds, since the first 126 characters of a longer
// name would name another file.
[[nodiscard]] Asked readWholeLine(Console& console, std::optional<std::string>& line);

// Waits for a key and drops one whole input line (the screen has written its
// own "PRESS ENTER TO CONTINUE" line).
[[nodiscard]] Asked pauseForEnter(Console& console);

}  // namespace kirnov
