// The table of element kinds: every dispatch on a kind letter goes through
// it, so that the letter's meaning is written down once. Each input field of
// a kind is described once here; the configuration file, the review screen,
// the change screen, its skip rule and the moves on insert and delete all
// read these descriptions.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "calculation/calculation.h"
#include "model/model.h"

namespace kirnov {

using RealField = double Element::*;

// What an input field measures, for a tool that converts units.
enum class Quantity {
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

struct InputField {
  RealField member;
  const char* key;  // short name: lower case with underscores
  Quantity quantity;
  int filePosition;         // line among the kind's value lines of a configuration, from 1
  const char* reviewLabel;  // on the review screen, in front of the value
  int changePosition;       // place among the change screen's prompts, from 1
  const char* changePrompt;
  Accepts accepts;
  // A formula divides by it: a zero leaves the element undefined, so the
  // change screen does not let a skip keep one.
  bool divisor;
};

// The results note: the prefix and the loss value in the fixed format of
// width:decimals.
struct NoteFormat {
  const char* prefix;
  int width;
  int decimals;
};

// Filter and valve: an equation letter chooses which of the two coefficient
// fields is used; the other keeps its value but plays no part.
struct EquationChoice {
  char Element::*letter;
  RealField massFlowCoefficient;    // equation A: CdA
  RealField volumeFlowCoefficient;  // equation B: Cv
  NoteFormat volumeFlowNote;        // the kind's own note format is equation A's
  const char* word;                 // "FILTER" or "VALVE", as the screens name the kind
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
  char letter;           // upper case
  const char* menuText;  // kind menu text without its leading blanks
  const char* tag;       // fixed 8-character tag; nullptr: the user names the element
  ElementResult (*compute)(const FluidState&, const Element&);
  NoteFormat note;                 // filter and valve: of equation A (see noteFormat)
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

// The orders in which the fields of a kind are gone through.
enum class FieldOrder { review, file, change };

// The fields of an element that are in play, in the order asked for: every
// field of its kind, or for a filter and valve the coefficient its equation
// letter chooses (none for a letter other than A or B).
std::vector<const InputField*> activeFields(const ElementKind& kind, const Element& element,
                                            FieldOrder order);
// The field of a kind with the key, nullptr when it has none.
const InputField* findField(const ElementKind& kind, std::string_view key);
// The note format of an element of the kind (the filter's and valve's depends
// on their equation).
NoteFormat noteFormat(const ElementKind& kind, const Element& element);

}  // namespace kirnov
