/*
 * Keeps one constant table of screen wording and answers lookups in it, first by the kind's letter
 * and then by the field's key. The table is built on the first lookup and shared by all later
 * ones. A failed lookup yields an empty entry instead of an error, so callers get a usable
 * reference either way. The change screen's prompt order comes from the same table, by sorting an
 * element's active fields on their stored positions.
 */
#include "screens/kind_texts.h"

#include <algorithm>
#include <string_view>

namespace kirnov {

namespace {

// In the order of KindTexts: letter, word, then for each field its key,
// review label, change position and change prompt.
std::vector<KindTexts> buildTexts() {
  return {
      {'A',
       nullptr,
       {{"roughness", "EPS=", 1, "       NEW ROUGHNESS HEIGHT = "},
        {"perimeter", " P=", 2, "       NEW PERIMETER = "},
        {"length", " L=", 3, "       NEW LENGTH = "},
        {"diameter", " D=", 4, "       NEW HYDRAULIC DIAMETER = "}}},
      {'B',
       nullptr,
       {{"roughness", "EPS=", 1, "       NEW ROUGHNESS HEIGHT = "},
        {"bend_angle", " ANGLE=", 2, "       NEW BEND ANGLE = "},
        {"diameter", " D=", 3, "       NEW DIAMETER = "}}},
      {'C',
       nullptr,
       {{"roughness", "EPS=", 1, "       NEW ROUGHNESS HEIGHT = "},
        {"bend_radius", " RADIUS=", 2, "       NEW BEND RADIUS = "},
        {"diameter", " D=", 3, "       NEW DIAMETER = "}}},
      {'D',
       nullptr,
       {{"diameter", "D = ", 1, "       NEW INLET (SMALLEST) DIAMETER = "},
        {"expansion_ratio", " EXPANSION RATIO = ", 2,
         "       NEW DIA EXPANSION RATIO (0 - 1) = "}}},
      // The diameter kept is the outlet's; the change screen asks for the
      // inlet and forms the outlet from it (see the contraction's change).
      {'E',
       nullptr,
       {{"diameter", "D=", 1, "       NEW INLET (LARGEST) DIAMETER = "},
        {"contraction_ratio", " CONTRACTION RATIO = ", 2,
         "       NEW DIA CONTRACTION RATIO (0 - 1) = "}}},
      {'F',
       nullptr,
       {{"edge_ratio", "EDGE RAD TO DIA RATIO = ", 2,
         "       NEW ENTRANCE EDGE RADIUS TO DIA RATIO = "},
        {"diameter", " D=", 1, "       NEW DIAMETER = "}}},
      {'G',
       "FILTER",
       {{"cda", "CDA = ", 1, "       NEW FILTER CDA = "},
        {"cv", "CV = ", 1, "       NEW FILTER CV = "}}},
      {'H',
       "VALVE",
       {{"cda", "CDA = ", 1, "       NEW VALVE CDA = "},
        {"cv", "CV = ", 1, "       NEW VALVE CV = "}}},
      // The pair is checked by its ratio, which also refuses a zero of either.
      {'I',
       nullptr,
       {{"orifice_diameter", "ORIFICE DIA = ", 1, "       ENTER ORIFICE DIAMETER = "},
        {"pipe_diameter", " PIPE DIA = ", 2, "       ENTER PIPE DIAMETER = "}}},
      {'J',
       nullptr,
       {{"diameter", "ENTR D =", 1, "       NEW ENTRANCE DIA. = "},
        {"exit_diameter", " EX D =", 2, "       NEW EXIT DIA = "},
        {"cone_length", " LENGTH= ", 3, "       NEW CONE LENGTH = "}}},
      {'K',
       nullptr,
       {{"diameter", "D = ", 1, "       NEW DIAMETER = "},
        {"user_k", " USER DEFINED K = ", 2, "       NEW K = "}}},
  };
}

}  // namespace

const std::vector<KindTexts>& kindTexts() {
  // Built once, on the first call, and const from then on, so references handed out by both
  // textsOf lookups stay valid between calls.
  static const std::vector<KindTexts> texts = buildTexts();
  return texts;
}

const KindTexts& textsOf(const ElementKind& kind) {
  // Static because a reference to it is returned. Its field list is empty, so a field lookup on an
  // unknown kind falls through to the empty field texts. The word is null here, as for every kind
  // but G and H, so check it before making a string of it.
  static const KindTexts kNone{0, nullptr, {}};
  for (const KindTexts& texts : kindTexts())
    if (texts.letter == kind.letter) return texts;
  return kNone;
}

const FieldTexts& textsOf(const ElementKind& kind, const InputField& field) {
  // Empty strings, not null pointers, let a caller append the label or print the prompt unchecked.
  // Position 0 sorts ahead of the real positions, which start at 1.
  static const FieldTexts kNone{"", "", 0, ""};
  // The string_view makes this compare characters; two equal keys need not share an address.
  for (const FieldTexts& texts : textsOf(kind).fields)
    if (std::string_view(texts.key) == field.key) return texts;
  return kNone;
}

std::vector<const InputField*> changeFields(const ElementKind& kind, const Element& element) {
  std::vector<const InputField*> fields = activeFields(kind, element);
  // For kind F, edge_ratio has position 2 and diameter 1, so diameter is prompted first although
  // the table lists it second. Fields with equal positions keep the order activeFields gave them.
  std::stable_sort(fields.begin(), fields.end(), [&kind](const InputField* a, const InputField* b) {
    return textsOf(kind, *a).changePosition < textsOf(kind, *b).changePosition;
  });
  return fields;
}

}  // namespace kirnov
