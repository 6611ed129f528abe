// The table of element kinds: every dispatch on a kind letter goes through
// it, so that the letter's meaning is written down once. It holds what the
// calculation needs of a kind: its letter, its computation, its inputs and
// the quantities of its results. What other layers say of a kind is kept
// with them, keyed by the kind and the field key: the file format's
// positions, tags and notes with the data layer (data/kind_records.h), the
// menu texts, labels and prompts with the screens (screens/kind_texts.h).
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "calculation/fluid.h"
#include "model/model.h"

namespace kirnov {

using RealField = double Element::*;

// What an input field measures, for a tool that converts units.
enum class InputQuantity {
  length,           // in
  ratio,            // none
  angle,            // degrees
  area,             // in^2
  flowCoefficient,  // Cv, US gal/min per sqrt(psi)
  none,             // a loss coefficient
};

// The numbers the change screen takes for a field (anything else that is a
// number is asked again; a text that is no number skips the value).
enum class Accepts { positive, ratioBelowOne };

// One input of a kind as the calculation reads it. Its key names it in
// every layer: the file format's positions and the screens' words are
// keyed by the kind and the key.
struct InputField {
  RealField member;
  const char* key;  // short name: lower case with underscores
  InputQuantity quantity;
  Accepts accepts;
  // A formula divides by it: a zero leaves the element undefined, so the
  // change screen does not let a skip keep one.
  bool divisor;
};

// Filter and valve: an equation letter chooses which of the two coefficient
// fields is used; the other keeps its value but plays no part.
struct EquationChoice {
  char Element::*letter;
  RealField massFlowCoefficient;    // equation A: CdA
  RealField volumeFlowCoefficient;  // equation B: Cv
};

// The quantities of the results that a kind has. The results table shows 0
// for the others; a form that tells a missing quantity from a zero leaves
// them out.
struct ResultQuantities {
  bool section;   // the diameter, area and velocity of a flow section
  bool reynolds;  // a Reynolds number
  bool length;    // a length of the section itself (the pipe section's)
  bool friction;  // a Darcy friction factor that changes with the Reynolds number
};

struct ElementKind {
  char letter;  // upper case
  ElementResult (*compute)(const FluidState&, const Element&);
  std::vector<InputField> fields;  // in the order of the review screen
  const EquationChoice* equation;  // filter and valve only
  ResultQuantities results;        // which quantities its results have
};

// The kinds have the letters from A on, one each, in the order of the table.
inline constexpr std::size_t kKindCount = 11;

// All eleven kinds, A to K in order.
const std::array<ElementKind, kKindCount>& elementKinds();
// The kind of a letter in either case; nullptr when it is none of A to K.
const ElementKind* findKind(char letter);
// The chosen coefficient of a filter or valve: CdA for A, Cv for B (either
// case), nullptr for any other equation letter.
RealField chosenCoefficient(const EquationChoice& equation, char letter);

// The fields of an element that are in play, in the kind's order: every
// field of its kind, or for a filter and valve the coefficient its equation
// letter chooses (none for a letter other than A or B).
std::vector<const InputField*> activeFields(const ElementKind& kind, const Element& element);
// The field of a kind with the key, nullptr when it has none.
const InputField* findField(const ElementKind& kind, std::string_view key);
}  // namespace kirnov
