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
#include "console/keyboard.h"
#include "console/session.h"
#include "data/kind_records.h"
#include "model/format.h"
#include "model/model.h"
#include "model/reader.h"
#include "screens/editing.h"
#include "screens/element_screens.h"

namespace kirnov {

namespace {

// Longest line the keyboard gives.
constexpr std::size_t kLongestAnswer = 126;

// Moves an element to another slot: its tag, its kind letter and every input
// field of its kind (both coefficients of a filter or valve, with its
// equation letter). Computed fields stay behind (the next calculation pass
// renews them), and so do fields of other kinds in the target slot.
void moveElement(std::size_t from, std::size_t to) {
  const Element& source = model.elements[from];
  Element& target = model.elements[to];
  target.elemTag = source.elemTag;
  target.elemType = source.elemType;
  const ElementKind* kind = findKind(source.elemType);
  if (kind == nullptr) return;
  for (const InputField& field : kind->fields) target.*field.member = source.*field.member;
  if (kind->equation != nullptr) target.*kind->equation->letter = source.*kind->equation->letter;
}

// Element lines of one page of a long list: question on line 5, the page's
// elements, the page hint and the prompt on the bottom line.
constexpr int kListLinesPerPage = kScreenLines - 7;

std::string listLine(int number) {
  const Element& element = model.elements[static_cast<std::size_t>(number)];
  return "             " + std::to_string(number) + ".)  " + element.elemTag + "  ELEMENT";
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
std::int16_t askElementNumberInPages(const char* question, const char* prompt, int first) {
  const int count = model.elementCount;
  const int pages = (count + kListLinesPerPage - 1) / kListLinesPerPage;
  for (int page = 0;; page = (page + 1) % pages) {
    clearScreen();
    moveCursor(1, 5);
    writeLine(question);
    const int from = page * kListLinesPerPage + 1;
    for (int i = from; i <= std::min(count, from + kListLinesPerPage - 1); ++i)
      writeLine(listLine(i));
    writeLine(pageHint(page + 1, pages));
    const int y = cursorLine();
    std::optional<std::int16_t> number;
    bool nextPage = false;
    askUntilTaken([&] {
      moveCursor(1, y);
      clearToLineEnd();
      writeText(prompt);
      const std::string answer = keyboard().readText(kLongestAnswer);
      keyboard().endLine();
      moveCursor(1, y);
      nextPage = isEmptyAnswer(answer);
      number = numberIn(answer, first, count);
      return nextPage || number.has_value();
    });
    if (number) return *number;
  }
}

// The element list that both screens start with, then the number prompt on
// the line after it, asked again on that line until the number lies in
// first..elementCount. A list that does not fit on the screen is paged.
std::int16_t askElementNumber(const char* question, const char* prompt, int first) {
  if (5 + model.elementCount + 1 > kScreenLines)
    return askElementNumberInPages(question, prompt, first);
  clearScreen();
  moveCursor(1, 5);
  writeLine(question);
  for (int i = 1; i <= model.elementCount; ++i) writeLine(listLine(i));
  std::int16_t number = 0;
  promptIntegerCleared(cursorLine(), prompt, number,
                       [first](std::int16_t k) { return k >= first && k <= model.elementCount; });
  return number;
}

// A one-line notice in place of an action that cannot be done, ended with Enter.
void showNotice(const char* text) {
  clearScreen();
  moveCursor(1, 5);
  writeLine(text);
  pauseForEnter();
}

// The kind menu of the new element; the letter is stored as typed.
void askNewKind(int number) {
  model.current().elemType =
      askKindLetter("        NEW SECTION NUMBER " + formatInteger(number, 2), "        ? ");
  moveCursor(1, cursorLine() + 1);
}

// Filter and valve: the flow equation, A or B in either case, stored as typed.
void askNewEquation(const EquationChoice& equation) {
  for (;;) {
    clearScreen();
    const char letter = readFlowEquationAnswer();
    if (chosenCoefficient(equation, letter) != nullptr) {
      model.current().*equation.letter = letter;
      return;
    }
  }
}

// User-defined loss: its name is its tag, at most 8 characters, filled with
// blanks to 8.
void askNewName() {
  clearScreen();
  moveCursor(1, 8);
  writeLine("        ENTER A 8 CHARACTER NAME FOR THIS ELEMENT");
  clearToLineEnd();
  writeText("          ? ");
  model.current().elemTag = paddedTag(keyboard().readText(kTagLength));
  keyboard().endLine();
  moveCursor(1, 10);
}

}  // namespace

void deleteElement() {
  if (model.elementCount == 0) {
    showNotice("            THERE ARE NO ELEMENTS TO DELETE - PRESS ENTER TO CONTINUE");
    return;
  }
  const int k = askElementNumber("            ENTER THE ELEMENT NUMBER YOU WISH TO DELETE ",
                                 "             ?  ", 1);
  --model.elementCount;
  for (int i = k; i <= model.elementCount; ++i)
    moveElement(static_cast<std::size_t>(i + 1), static_cast<std::size_t>(i));
}

void addElement() {
  if (model.elementCount >= kMaxElements) {
    showNotice("            THE ELEMENT TABLE IS FULL (40 ELEMENTS) - PRESS ENTER TO CONTINUE");
    return;
  }
  const int k = askElementNumber("        AFTER WHICH ELEMENT DO YOU WANT TO ADD A NEW ELEMENT",
                                 "               ? ", 0);
  ++model.elementCount;
  for (int i = model.elementCount; i >= k + 2; --i)
    moveElement(static_cast<std::size_t>(i - 1), static_cast<std::size_t>(i));
  model.elemIndex = static_cast<std::int16_t>(k + 1);

  // The slot is not cleared: until the new element's values are given it
  // holds what it held, so a skipped prompt keeps that value.
  askNewKind(k + 1);
  const ElementKind& kind = *findKind(model.current().elemType);
  if (kind.equation != nullptr) askNewEquation(*kind.equation);
  if (recordOf(kind).tag == nullptr) askNewName();
  changeElementParameters();
}

}  // namespace kirnov
