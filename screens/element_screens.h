// The screens of the element kinds, dispatched through a table keyed by the
// kind: the input screen of a new element and the way the change screen
// asks for the kind's fields.
#pragma once

#include <string_view>

#include "calculation/kinds.h"
#include "model/model.h"

namespace kirnov {

// Asks for every input of a new element numbered `number` and stores them,
// with the kind's tag (kind K: the name typed).
using InputScreen = void (*)(int number, Element& element);
// Asks for new values of the element's fields, each of which can be skipped.
using ChangeFields = void (*)(const ElementKind& kind, Element& element);

struct ElementScreens {
  char letter;
  InputScreen input;
  ChangeFields change;
};

// The screens of a kind.
const ElementScreens& screensFor(const ElementKind& kind);

// The kind menu on a cleared screen: the heading on line 2 (the section
// number), every kind of the table, then the question, asked again until the
// answer is a kind letter. The letter as typed.
char askKindLetter(std::string_view heading, std::string_view question);

void frictionScreen(int number, Element& element);          // A
void miterBendScreen(int number, Element& element);         // B
void smoothBendScreen(int number, Element& element);        // C
void expansionScreen(int number, Element& element);         // D
void contractionScreen(int number, Element& element);       // E
void entranceScreen(int number, Element& element);          // F
void filterScreen(int number, Element& element);            // G
void valveScreen(int number, Element& element);             // H
void orificeScreen(int number, Element& element);           // I
void gradualExpansionScreen(int number, Element& element);  // J
void userLossScreen(int number, Element& element);          // K

// The change screen's ways through a kind's fields: one prompt after the
// other; the contraction's inlet and outlet; the orifice's checked pair.
void changeEachField(const ElementKind& kind, Element& element);
void changeContraction(const ElementKind& kind, Element& element);
void changeOrifice(const ElementKind& kind, Element& element);

// One round of the flow-equation question of a filter or valve, drawn on
// lines 8 to 11: the answer as typed, whether it is A or B or not.
char readFlowEquationAnswer();

}  // namespace kirnov
