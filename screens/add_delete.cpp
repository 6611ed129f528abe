// Deleting an element from the chain and inserting a new one. The chain stays
// in flow order in slots 1..elementCount, so every element behind the place
// of change moves by one slot.
#include <cstdint>
#include <string>

#include "calculation/kinds.h"
#include "console/console.h"
#include "console/dialogue.h"
#include "console/keyboard.h"
#include "console/session.h"
#include "model/format.h"
#include "model/model.h"
#include "screens/editing.h"
#include "screens/element_screens.h"

namespace kirnov {

namespace {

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

// The element list that both screens start with, then the number prompt on
// the line after it, asked again on that line until the number lies in
// first..elementCount.
std::int16_t askElementNumber(const char* question, const char* prompt, int first) {
  clearScreen();
  moveCursor(1, 5);
  writeLine(question);
  for (int i = 1; i <= model.elementCount; ++i) {
    const Element& element = model.elements[static_cast<std::size_t>(i)];
    writeLine("             " + std::to_string(i) + ".)  " + element.elemTag + "  ELEMENT");
  }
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
  if (kind.tag == nullptr) askNewName();
  changeElementParameters();
}

}  // namespace kirnov
