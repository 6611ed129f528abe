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

#include "core/console.h"
#include "core/dialogue.h"
#include "core/format.h"
#include "core/kinds.h"
#include "core/model.h"
#include "core/reader.h"
#include "editing/editing.h"

namespace kirnov {

namespace {

constexpr int kFluidItems = 4;
// Items keyed by the capital letters A to Z.
constexpr int kLetterKeyedItems = 26;
// Longest line the keyboard gives.
constexpr std::size_t kLongestAnswer = 126;

// Menu state of one drawing of the review screen, used for the one answer
// read on it.
struct MenuState {
  std::string editChoice;  // the answer as typed
  int chosenItem = 0;
  int flowItem = 0;
  int deleteItem = 0;
  int addItem = 0;
  int acceptItem = 0;
};

MenuState menu;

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
  if (kind->equation != nullptr) {
    const RealField chosen = chosenCoefficient(*kind->equation, element.*kind->equation->letter);
    if (chosen == nullptr) return {};
    text = chosen == kind->equation->cdA ? "CDA = " : "CV = ";
    return text + scientific(element.*chosen);
  }
  for (const ReviewItem& item : kind->review) text += item.label + scientific(element.*item.field);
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

void showInputReview() {
  const int count = model.elementCount;
  menu.flowItem = kFluidItems + count + 1;
  menu.deleteItem = menu.flowItem + 1;
  menu.addItem = menu.flowItem + 2;
  menu.acceptItem = menu.flowItem + 3;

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
  writeLine(itemHead(menu.flowItem) + "  GIVEN A TOTAL PRESSURE DROP - CALCULATE THE FLOW RATE");
  writeLine(itemHead(menu.deleteItem) + "  DELETE AN ELEMENT ");
  writeLine(itemHead(menu.addItem) + "  ADD AN ELEMENT ");
  writeLine(itemHead(menu.acceptItem) + "  INPUT DATA OK - DISPLAY RESULTS ");

  // Menu-line question: a refused answer clears its line and asks again there.
  askUntilTaken([] {
    const int line = cursorLine();
    clearToLineEnd();
    writeText("  ? ");
    menu.editChoice = keyboard().readText(kLongestAnswer);
    keyboard().endLine();
    moveCursor(1, line);
    menu.chosenItem = reviewItemOfAnswer(menu.editChoice, menu.acceptItem);
    return menu.chosenItem != 0;
  });
}

void editMenu() {
  for (;;) {
    showInputReview();
    const int item = menu.chosenItem;
    if (item == menu.acceptItem) return;
    if (item == menu.flowItem) {
      solveFlowRate();
    } else if (item == menu.deleteItem) {
      deleteElement();
    } else if (item == menu.addItem) {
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
