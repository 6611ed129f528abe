// The review and edit menu: every input of the system on one screen, each
// line headed by the key that selects it, then the four actions.
//
// The items are numbered 1, 2, ... through the screen: the four fluid values,
// one item per element, and the four actions. Items 1 to 26 are keyed by the
// letters A to Z. A chain of 19 or more elements has more items than there
// are capital letters; the keys that would follow 'Z' in character-code order
// are punctuation and lower-case letters, and the up-casing of the answer
// folds the latter onto earlier items. So every item from 27 on is keyed by
// its item number instead: the number stands on its line in place of the
// letter and is typed as digits. Digits and letters never meet under case
// folding, and every element of a full table and the accept action stay
// reachable.
#include <cstdint>
#include <string>

#include "calc/kinds.h"
#include "core/console.h"
#include "core/dialogue.h"
#include "core/format.h"
#include "core/keyboard.h"
#include "core/model.h"
#include "core/session.h"
#include "editing/editing.h"

namespace kirnov {

namespace {

constexpr int kFluidItems = 4;
// Items keyed by the capital letters A to Z.
constexpr int kLetterKeyedItems = 26;
// Longest line the keyboard gives.
constexpr std::size_t kLongestAnswer = 126;

// The four actions, numbered after the fluid values and the elements.
struct ActionItems {
  int flow;
  int remove;
  int add;
  int accept;
};

ActionItems actionItems(int elementCount) {
  const int flow = kFluidItems + elementCount + 1;
  return {flow, flow + 1, flow + 2, flow + 3};
}

std::string scientific(double value) { return formatScientific(value, 9); }

// The key of an item as its line shows it.
std::string reviewKeyText(int item) {
  if (item >= 1 && item <= kLetterKeyedItems)
    return std::string(1, static_cast<char>('A' + item - 1));
  return std::to_string(item);
}

// The item an answer selects, 0 when it selects none: a letter by its
// upper-case form, an item from 27 on by its number.
int reviewItemOfAnswer(const std::string& answer, int itemCount) {
  if (answer.empty()) return 0;
  const char first = upper(answer[0]);
  if (first >= 'A' && first <= 'Z') {
    const int item = first - 'A' + 1;
    return item <= itemCount ? item : 0;
  }
  // Numbered items: the leading run of digits. Items below 27 have letters
  // and are not keyed by number.
  std::size_t digits = 0;
  while (digits < answer.size() && answer[digits] >= '0' && answer[digits] <= '9') ++digits;
  if (digits == 0 || digits > 3) return 0;
  const int item = std::stoi(answer.substr(0, digits));
  return item > kLetterKeyedItems && item <= itemCount ? item : 0;
}

// Heading of an item's line: the key right-aligned in two columns, so that
// numbered lines keep the columns of the lettered ones, then ")".
std::string itemHead(int item) {
  const std::string key = reviewKeyText(item);
  return (key.size() < 2 ? " " : "") + key + ")";
}

// The parameters of an element after the colon, as its kind shows them. A
// kind letter outside A to K, or a filter or valve equation other than A or
// B, shows nothing.
std::string elementParameters(const Element& element) {
  const ElementKind* kind = findKind(element.elemType);
  if (kind == nullptr) return {};
  std::string text;
  for (const InputField* field : activeFields(*kind, element, FieldOrder::review))
    text += field->reviewLabel + scientific(element.*field->member);
  return text;
}

struct FluidPrompt {
  const char* prompt;
  double SystemModel::*field;
};

// The fluid prompts of items 1 to 4 (A to D).
constexpr FluidPrompt kFluidPrompts[kFluidItems] = {
    {"       NEW FLUID VISCOSITY = ", &SystemModel::viscosity},
    {"       NEW FLUID DENSITY = ", &SystemModel::density},
    {"       NEW MASS FLOW RATE = ", &SystemModel::massFlow},
    {"       NEW INLET PRESSURE = ", &SystemModel::inletPressure},
};

// The prompt takes the answer line's place; a value that is no number, or
// not greater than 0, is asked again on the same line.
void askFluidValue(int item) {
  const FluidPrompt& fluid = kFluidPrompts[item - 1];
  promptNumberCleared(cursorLine(), fluid.prompt, model.*fluid.field, positiveNumber);
}

}  // namespace

int showInputReview() {
  const int count = model.elementCount;
  const ActionItems actions = actionItems(count);

  clearScreen();
  writeLine("            ENTER THE LETTER CORRESPONDING TO THE INPUT DATA");
  writeLine("            YOU WISH TO CHANGE ");
  writeLineEnd();
  writeLine(itemHead(1) + "  FLUID VISCOSITY = " + scientific(model.viscosity) + " (lbm/in*s)");
  writeLine(itemHead(2) + "  FLUID DENSITY = " + scientific(model.density) + " (lbm/in^3)");
  writeLine(itemHead(3) + "  MASS FLOW RATE = " + scientific(model.massFlow) + " (lbm/s) ");
  writeLine(itemHead(4) + "  INLET PRESSURE = " + scientific(model.inletPressure) + " (psia)  ");
  for (model.elemIndex = 1; model.elemIndex <= count; ++model.elemIndex) {
    const Element& element = model.current();
    writeLine(itemHead(kFluidItems + model.elemIndex) + "  ELEMENT " +
              std::to_string(model.elemIndex) + " " + element.elemTag + ":" +
              elementParameters(element));
  }
  writeLine(itemHead(actions.flow) + "  GIVEN A TOTAL PRESSURE DROP - CALCULATE THE FLOW RATE");
  writeLine(itemHead(actions.remove) + "  DELETE AN ELEMENT ");
  writeLine(itemHead(actions.add) + "  ADD AN ELEMENT ");
  writeLine(itemHead(actions.accept) + "  INPUT DATA OK - DISPLAY RESULTS ");

  // Menu-line question: a refused answer clears its line and asks again there.
  int chosen = 0;
  askUntilTaken([&] {
    const int line = cursorLine();
    clearToLineEnd();
    writeText("  ? ");
    const std::string answer = keyboard().readText(kLongestAnswer);
    keyboard().endLine();
    moveCursor(1, line);
    chosen = reviewItemOfAnswer(answer, actions.accept);
    return chosen != 0;
  });
  return chosen;
}

void editMenu() {
  for (;;) {
    const int item = showInputReview();
    const ActionItems actions = actionItems(model.elementCount);
    if (item == actions.accept) return;
    if (item == actions.flow) {
      solveFlowRate();
    } else if (item == actions.remove) {
      deleteElement();
    } else if (item == actions.add) {
      addElement();
    } else if (item <= kFluidItems) {
      askFluidValue(item);
    } else {
      model.elemIndex = static_cast<std::int16_t>(item - kFluidItems);
      changeElementParameters();
    }
  }
}

}  // namespace kirnov
