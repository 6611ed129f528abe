// The screens of the element kinds, dispatched through a table keyed by the
// kind: the input screen of a new element and the way the change screen
// asks for the kind's fields.
#pragma once

#include <string_view>

#include "calculation/kinds.h"
#include "model/model.h"
#include "screens/session.h"

namespace kirnov {

// Asks for every input of a new element numbered `number` and stores them,
// with the kind's tag (kind K: the name typed).
using InputScreen = void (*)(Session& session, int number, Element& element);
// Asks for new values of the element's fields, each of which can be skipped.
using ChangeFields = void (*)(Session& session, const ElementKind& kind, Element& element);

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
char askKindLetter(Session& session, std::string_view heading, std::string_view question);

void frictionScreen(Session& session, int number, Element& element);          // A
void miterBendScreen(Session& session, int number, Element& element);         // B
void smoothBendScreen(Session& session, int number, Element& element);        // C
void expansionScreen(Session& session, int number, Element& element);         // D
void contractionScreen(Session& session, int number, Element& element);       // E
void entranceScreen(Session& session, int number, Element& element);          // F
void filterScreen(Session& session, int number, Element& element);            // G
void valveScreen(Session& session, int number, Element& element);             // H
void orificeScreen(Session& session, int number, Element& element);           // I
void gradualExpansionScreen(Session& session, int number, Element& element);  // J
void userLossScreen(Session& session, int number, Element& element);          // K

// The change screen's ways through a kind's fields: one prompt after the
// other; the contraction's inlet and outlet; the orifice's checked pair.
void changeEachField(Session& session, const ElementKind& kind, Element& element);
void changeContraction(Session& session, const ElementKind& kind, Element& element);
void changeOrifice(Session& session, const ElementKind& kind, Element& element);

// One round of the flow-equation question of a filter or valve, drawn on
// lines 8 to 11: the answer as typed, whether it is A or B or not.
char readFlowEquationAnswer(Session& session);

}  // namespace kirnov
