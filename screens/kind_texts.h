// The screens' words of each element kind: the word the filter and valve
// screens name the kind by, and for every input field its label on the
// review screen and its prompt and place on the change screen. Keyed by the
// kind's letter and the field keys of the calculation's kind table.
#pragma once

#include <vector>

#include "calculation/kinds.h"
#include "model/model.h"

namespace kirnov {

struct FieldTexts {
  const char* key;
  const char* reviewLabel;  // on the review screen, in front of the value
  int changePosition;       // place among the change screen's prompts, from 1
  const char* changePrompt;
};

struct KindTexts {
  char letter;
  const char* word;  // "FILTER" or "VALVE", as their screens name the kind; else nullptr
  std::vector<FieldTexts> fields;
};

// Every kind's texts, A to K.
const std::vector<KindTexts>& kindTexts();
// The texts of a kind, and of one of its fields (empty ones where there are
// none, which the tests refuse).
const KindTexts& textsOf(const ElementKind& kind);
const FieldTexts& textsOf(const ElementKind& kind, const InputField& field);
// The fields of the element in play (activeFields) in the order of the
// change screen's prompts.
std::vector<const InputField*> changeFields(const ElementKind& kind, const Element& element);

}  // namespace kirnov
