// Deleting an element from the chain and inserting a new one. The chain stays
// in flow order in slots 1..elementCount, so every element behind the place
// of change moves by one slot.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "calculation/kinds.h"
#include "console/console.h"
#include "console/dialogue.h"
#include "data/kind_records.h"
#include "model/format.h"
#include "model/model.h"
#include "model/reader.h"
#include "screens/editing.h"
#include "screens/element_screens.h"
#include "screens/session.h"

namespace kirnov {

namespace {

// Longest line the keyboard gives.
constexpr std::size_t kLongestAnswer = 126;

// Moves an element to another slot: its tag, its kind letter and every input
// field of its kind (both coefficients of a filter or valve, with its
// equation letter). Computed fields stay behind (the next calculation pass
// renews them), and so do fields of other kinds in the target slot.
void moveElement(Session& session, std::size_t from, std::size_t to) {
  const Element& source = session.model.elements[from];
  Element& target = session.model.elements[to];
  target.tag = source.tag;
  target.kindLetter = source.kindLetter;
  const ElementKind* kind = findKind(source.kindLetter);
  if (kind == nullptr) return;
  for (const InputField& field : kind->fields) target.*field.member = source.*field.member;
  if (kind->equation != nullptr) target.*kind->equation->letter = source.*kind->equation->letter;
}

// Element lines of one page of a long list: question on line 5, the page's
// elements, the page hint and the prompt on the bottom line.
constexpr int kListLinesPerPage = kScreenLines - 7;

std::string listLine(Session& session, int number) {
  const Element& element = session.model.elements[static_cast<std::size_t>(number)];
  return "             " + std::to_string(number) + ".)  " + element.tag + "  ELEMENT";
}

// The number of an answer line, when it is a whole number in first..last.
std::optional<std::int16_t> numberIn(const std::string& answer, int first, int last) {
  TextLineSource source(answer);
  Reader reader(source);
  std::int16_t number = 0;
  if (reader.readInteger(number) != ReadStatus::ok || number < first || number > last)
    return std::nullopt;
  return number;
}

bool isEmptyAnswer(const std::string& answer) {
  return answer.find_first_not_of(" \t") == std::string::npos;
}

// A list longer than the screen, in pages like the review screen's: Enter
// on an empty answer shows the next page (after the last, the first again),
// and every number of the chain is taken on every page.
Asked askElementNumberInPages(Session& session, const char* question, const char* prompt, int first,
                              std::int16_t& chosen) {
  const int count = session.model.elementCount;
  const int pages = (count + kListLinesPerPage - 1) / kListLinesPerPage;
  for (int page = 0;; page = (page + 1) % pages) {
    session.console.clearScreen();
    session.console.moveCursor(1, 5);
    session.console.writeLine(question);
    const int from = page * kListLinesPerPage + 1;
    for (int i = from; i <= std::min(count, from + kListLinesPerPage - 1); ++i)
      session.console.writeLine(listLine(session, i));
    session.console.writeLine(pageHint(page + 1, pages));
    const int y = session.console.cursorLine();
    std::optional<std::int16_t> number;
    bool nextPage = false;
    const Asked unanswered = askUntilTaken(session.console, [&] {
      session.console.moveCursor(1, y);
      session.console.clearToLineEnd();
      session.console.writeText(prompt);
      const std::string answer = session.console.keyboard().readText(kLongestAnswer);
      session.console.keyboard().endLine();
      session.console.moveCursor(1, y);
      // An empty answer reads as the number 0 (the place before the first
      // element on the add list): here it turns the page instead.
      nextPage = isEmptyAnswer(answer);
      number = nextPage ? std::nullopt : numberIn(answer, first, count);
      return nextPage || number.has_value();
    });
    if (unanswered) return unanswered;
    if (number) {
      chosen = *number;
      return std::nullopt;
    }
  }
}

// The element list that both screens start with, then the number prompt on
// the line after it, asked again on that line until the number lies in
// first..elementCount. A list that does not fit on the screen is paged.
Asked askElementNumber(Session& session, const char* question, const char* prompt, int first,
                       std::int16_t& number) {
  if (5 + session.model.elementCount + 1 > kScreenLines)
    return askElementNumberInPages(session, question, prompt, first, number);
  session.console.clearScreen();
  session.console.moveCursor(1, 5);
  session.console.writeLine(question);
  for (int i = 1; i <= session.model.elementCount; ++i)
    session.console.writeLine(listLine(session, i));
  return promptIntegerCleared(
      session.console, session.console.cursorLine(), prompt, number,
      [first, &session](std::int16_t k) { return k >= first && k <= session.model.elementCount; });
}

// A one-line notice in place of an action that cannot be done, ended with Enter.
Asked showNotice(Session& session, const char* text) {
  session.console.clearScreen();
  session.console.moveCursor(1, 5);
  session.console.writeLine(text);
  return pauseForEnter(session.console);
}

// The kind menu of the new element; the letter is stored as typed.
Asked askNewKind(Session& session, int number) {
  if (const Asked unanswered =
          askKindLetter(session, "        NEW SECTION NUMBER " + formatInteger(number, 2),
                        "        ? ", session.currentElement().kindLetter))
    return unanswered;
  session.console.moveCursor(1, session.console.cursorLine() + 1);
  return std::nullopt;
}

// Filter and valve: the flow equation, A or B in either case, stored as typed.
Asked askNewEquation(Session& session, const EquationChoice& equation) {
  for (;;) {
    session.console.clearScreen();
    char letter = 0;
    if (const Asked unanswered = readFlowEquationAnswer(session, letter)) return unanswered;
    if (chosenCoefficient(equation, letter) != nullptr) {
      session.currentElement().*equation.letter = letter;
      return std::nullopt;
    }
  }
}

// User-defined loss: its name is its tag, at most 8 characters, filled with
// blanks to 8.
Asked askNewName(Session& session) {
  session.console.clearScreen();
  session.console.moveCursor(1, 8);
  session.console.writeLine("        ENTER A 8 CHARACTER NAME FOR THIS ELEMENT");
  session.console.clearToLineEnd();
  session.console.writeText("          ? ");
  session.currentElement().tag = paddedTag(session.console.keyboard().readText(kTagLength));
  session.console.keyboard().endLine();
  if (const Asked unanswered = session.console.unanswered()) return unanswered;
  session.console.moveCursor(1, 10);
  return std::nullopt;
}

}  // namespace

Asked deleteElement(Session& session) {
  if (session.model.elementCount == 0)
    return showNotice(session,
                      "            THERE ARE NO ELEMENTS TO DELETE - PRESS ENTER TO CONTINUE");
  std::int16_t k = 0;
  if (const Asked unanswered =
          askElementNumber(session, "            ENTER THE ELEMENT NUMBER YOU WISH TO DELETE ",
                           "             ?  ", 1, k))
    return unanswered;
  --session.model.elementCount;
  for (int i = k; i <= session.model.elementCount; ++i)
    moveElement(session, static_cast<std::size_t>(i + 1), static_cast<std::size_t>(i));
  return std::nullopt;
}

Asked addElement(Session& session) {
  if (session.model.elementCount >= kMaxElements)
    return showNotice(
        session, "            THE ELEMENT TABLE IS FULL (40 ELEMENTS) - PRESS ENTER TO CONTINUE");
  std::int16_t k = 0;
  if (const Asked unanswered =
          askElementNumber(session, "        AFTER WHICH ELEMENT DO YOU WANT TO ADD A NEW ELEMENT",
                           "               ? ", 0, k))
    return unanswered;
  ++session.model.elementCount;
  for (int i = session.model.elementCount; i >= k + 2; --i)
    moveElement(session, static_cast<std::size_t>(i - 1), static_cast<std::size_t>(i));
  session.elementSlot = k + 1;

  // The slot is not cleared: until the new element's values are given it
  // holds what it held, so a skipped prompt keeps that value.
  if (const Asked unanswered = askNewKind(session, k + 1)) return unanswered;
  const ElementKind& kind = *findKind(session.currentElement().kindLetter);
  if (kind.equation != nullptr)
    if (const Asked unanswered = askNewEquation(session, *kind.equation)) return unanswered;
  if (recordOf(kind).tag == nullptr)
    if (const Asked unanswered = askNewName(session)) return unanswered;
  return changeElementParameters(session);
}

}  // namespace kirnov
