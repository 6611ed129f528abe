// The screens of the element kinds, dispatched through a table keyed by the
// kind: the input screen of a new element and the way the change screen
// asks for the kind's fields.
#pragma once

#include <string_view>

#include "calculation/kinds.h"
#include "console/dialogue.h"
#include "model/model.h"
#include "screens/session.h"

namespace kirnov {

// Asks for every input of a new element numbered `number` and stores them,
// with the kind's tag (kind K: the name typed). Like every screen, each
// gives back why it was left unanswered, if it was.
using InputScreen = Asked (*)(Session& session, int number, Element& element);
// Asks for new values of the element's fields, each of which can be skipped.
using ChangeFields = Asked (*)(Session& session, const ElementKind& kind, Element& element);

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
[[nodiscard]] Asked askKindLetter(Session& session, std::string_view heading,
                                  std::string_view question, char& letter);

[[nodiscard]] Asked frictionScreen(Session& session, int number, Element& element);          // A
[[nodiscard]] Asked miterBendScreen(Session& session, int number, Element& element);         // B
[[nodiscard]] Asked smoothBendScreen(Session& session, int number, Element& element);        // C
[[nodiscard]] Asked expansionScreen(Session& session, int number, Element& element);         // D
[[nodiscard]] Asked contractionScreen(Session& session, int number, Element& element);       // E
[[nodiscard]] Asked entranceScreen(Session& session, int number, Element& element);          // F
[[nodiscard]] Asked filterScreen(Session& session, int number, Element& element);            // G
[[nodiscard]] Asked valveScreen(Session& session, int number, Element& element);             // H
[[nodiscard]] Asked orificeScreen(Session& session, int number, Element& element);           // I
[[nodiscard]] Asked gradualExpansionScreen(Session& session, int number, Element& element);  // J
[[nodiscard]] Asked userLossScreen(Session& session, int number, Element& element);          // K

// The change screen's ways through a kind's fields: one prompt after the
// other; the contraction's inlet and outlet; the orifice's checked pair.
[[nodiscard]] Asked changeEachField(Session& session, const ElementKind& kind, Element& element);
[[nodiscard]] Asked changeContraction(Session& session, const ElementKind& kind, Element& element);
[[nodiscard]] Asked changeOrifice(Session& session, const ElementKind& kind, Element& element);

// One round of the flow-equation question of a filter or valve, drawn on
// lines 8 to 11: the answer as typed, whether it is A or B or not.
[[nodiscard]] Asked readFlowEquationAnswer(Session& session, char& answer);

}  // namespace kirnov
