// The table of element kinds: every dispatch on a kind letter goes through
// it, so that the letter's meaning is written down once.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "core/model.h"

namespace kirnov {

using RealField = double Element::*;

// A value shown on the review screen: its label, then the value in the
// scientific format of width 9.
struct ReviewItem {
  const char* label;
  RealField field;
};

// Which numbers a change prompt takes (anything else that is a number is
// asked again; a text that is no number skips the value).
enum class ChangeRule { positive, ratioBelowOne };

struct ChangePrompt {
  const char* prompt;
  RealField field;
  ChangeRule rule;
};

// How the change screen treats the kind's prompts as a whole.
enum class ChangeStyle { plain, contraction, orifice };

// Filter and valve: an equation letter chooses which coefficient is used.
struct EquationFields {
  char Element::*letter;
  RealField cdA;
  RealField cv;
  const char* word;  // "FILTER" or "VALVE", as the change prompts name it
};

struct ElementKind {
  char letter;                   // upper case
  const char* menuText;          // kind menu text without its leading blanks
  void (*routine)();             // element routine, works on model.elemIndex
  const char* tag;               // fixed 8-character tag; nullptr: the user names it
  std::vector<RealField> fileValues;  // configuration file order (after the equation letter)
  std::vector<ReviewItem> review;     // review screen items after the colon
  std::vector<ChangePrompt> changePrompts;
  ChangeStyle changeStyle;
  std::vector<RealField> movedFields;  // input fields copied when an element moves
  const EquationFields* equation;      // filter and valve only
};

// All eleven kinds, A to K in order.
const std::array<ElementKind, 11>& elementKinds();
// The kind of a letter in either case; nullptr when it is none of A to K.
const ElementKind* findKind(char letter);
// The chosen coefficient of a filter or valve: cdA for A, cv for B (either
// case), nullptr for any other equation letter.
RealField chosenCoefficient(const EquationFields& equation, char letter);

}  // namespace kirnov
