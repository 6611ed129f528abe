#include "calculation/kinds.h"

#include <algorithm>

#include "calculation/elements.h"

namespace kirnov {

namespace {

using E = Element;
using Q = Quantity;
constexpr Accepts kPositive = Accepts::positive;
constexpr Accepts kRatio = Accepts::ratioBelowOne;
constexpr bool kDivisor = true;
constexpr bool kNoDivisor = false;

constexpr NoteFormat kTwoDecimalK{"K=", 4, 2};
constexpr NoteFormat kCdANote{"CDA=", 6, 4};
constexpr NoteFormat kCvNote{"CV=", 6, 4};

// The result quantities of the kinds: a flow section's diameter, area and
// velocity; its Reynolds number; a section length of its own; a friction
// factor.
constexpr ResultQuantities kPipeResults{true, true, true, true};
constexpr ResultQuantities kBendResults{true, true, false, true};
constexpr ResultQuantities kSectionResults{true, true, false, false};
constexpr ResultQuantities kOrificeResults{true, false, false, false};
constexpr ResultQuantities kNoSectionResults{false, false, false, false};

const EquationChoice kFilterEquation{&E::filterEquation, &E::filterCdA, &E::filterCv, kCvNote,
                                     "FILTER"};
const EquationChoice kValveEquation{&E::valveEquation, &E::valveCdA, &E::valveCv, kCvNote, "VALVE"};

// A field's description, in the order of InputField: member, key,
// quantity, file position, review label, change position, change prompt,
// accepted numbers, divisor.
std::array<ElementKind, kKindCount> buildKinds() {
  return {{
      {'A',
       "A) PIPE - WALL FRICTION LOSS ",
       "W. FRIC.",
       frictionLoss,
       {"f=", 7, 5},
       {{&E::roughness, "roughness", Q::length, 1, "EPS=", 1,
         "       NEW ROUGHNESS HEIGHT = ", kPositive, kNoDivisor},
        {&E::perimeter, "perimeter", Q::length, 2, " P=", 2, "       NEW PERIMETER = ", kPositive,
         kDivisor},
        {&E::length, "length", Q::length, 3, " L=", 3, "       NEW LENGTH = ", kPositive,
         kNoDivisor},
        {&E::diameter, "diameter", Q::length, 4, " D=", 4,
         "       NEW HYDRAULIC DIAMETER = ", kPositive, kDivisor}},
       nullptr,
       kPipeResults},
      {'B',
       "B) SHARP TURN 0 - 90 DEG ",
       "SH. BEND",
       miterBendLoss,
       {"EFF K=", 4, 2},
       {{&E::roughness, "roughness", Q::length, 1, "EPS=", 1,
         "       NEW ROUGHNESS HEIGHT = ", kPositive, kNoDivisor},
        {&E::bendAngle, "bend_angle", Q::angle, 2, " ANGLE=", 2,
         "       NEW BEND ANGLE = ", kPositive, kNoDivisor},
        {&E::diameter, "diameter", Q::length, 3, " D=", 3, "       NEW DIAMETER = ", kPositive,
         kDivisor}},
       nullptr,
       kBendResults},
      {'C',
       "C) SMOOTH TURN ",
       "SMTH 90 ",
       smoothBendLoss,
       kTwoDecimalK,
       {{&E::roughness, "roughness", Q::length, 1, "EPS=", 1,
         "       NEW ROUGHNESS HEIGHT = ", kPositive, kNoDivisor},
        {&E::bendRadius, "bend_radius", Q::length, 2, " RADIUS=", 2,
         "       NEW BEND RADIUS = ", kPositive, kNoDivisor},
        {&E::diameter, "diameter", Q::length, 3, " D=", 3, "       NEW DIAMETER = ", kPositive,
         kDivisor}},
       nullptr,
       kSectionResults},
      {'D',
       "D) EXPANSION ",
       "EXPAN.  ",
       expansionLoss,
       kTwoDecimalK,
       {{&E::diameter, "diameter", Q::length, 1, "D = ", 1,
         "       NEW INLET (SMALLEST) DIAMETER = ", kPositive, kDivisor},
        {&E::expansionRatio, "expansion_ratio", Q::ratio, 2, " EXPANSION RATIO = ", 2,
         "       NEW DIA EXPANSION RATIO (0 - 1) = ", kRatio, kNoDivisor}},
       nullptr,
       kSectionResults},
      // The diameter kept is the outlet's; the change screen asks for the
      // inlet and forms the outlet from it (see the contraction's change).
      {'E',
       "E) CONTRACTION ",
       "CONTRACT",
       contractionLoss,
       kTwoDecimalK,
       {{&E::diameter, "diameter", Q::length, 1, "D=", 1,
         "       NEW INLET (LARGEST) DIAMETER = ", kPositive, kDivisor},
        {&E::contractionRatio, "contraction_ratio", Q::ratio, 2, " CONTRACTION RATIO = ", 2,
         "       NEW DIA CONTRACTION RATIO (0 - 1) = ", kRatio, kDivisor}},
       nullptr,
       kSectionResults},
      {'F',
       "F) ENTRANCE ",
       "ENTRANCE",
       entranceLoss,
       kTwoDecimalK,
       {{&E::edgeRatio, "edge_ratio", Q::ratio, 1, "EDGE RAD TO DIA RATIO = ", 2,
         "       NEW ENTRANCE EDGE RADIUS TO DIA RATIO = ", kPositive, kNoDivisor},
        {&E::diameter, "diameter", Q::length, 2, " D=", 1, "       NEW DIAMETER = ", kPositive,
         kDivisor}},
       nullptr,
       kSectionResults},
      {'G',
       "G) FILTER ",
       "FILTER  ",
       filterLoss,
       kCdANote,
       {{&E::filterCdA, "cda", Q::area, 1, "CDA = ", 1, "       NEW FILTER CDA = ", kPositive,
         kDivisor},
        {&E::filterCv, "cv", Q::flowCoefficient, 1, "CV = ", 1,
         "       NEW FILTER CV = ", kPositive, kDivisor}},
       &kFilterEquation,
       kNoSectionResults},
      {'H',
       "H) VALVE ",
       "VALVE   ",
       valveLoss,
       kCdANote,
       {{&E::valveCdA, "cda", Q::area, 1, "CDA = ", 1, "       NEW VALVE CDA = ", kPositive,
         kDivisor},
        {&E::valveCv, "cv", Q::flowCoefficient, 1, "CV = ", 1, "       NEW VALVE CV = ", kPositive,
         kDivisor}},
       &kValveEquation,
       kNoSectionResults},
      // The pair is checked by its ratio, which also refuses a zero of either.
      {'I',
       "I) SHARP EDGE ORIFICE ",
       "ORIFICE ",
       orificeLoss,
       {"CD=", 4, 2},
       {{&E::orificeDiameter, "orifice_diameter", Q::length, 1, "ORIFICE DIA = ", 1,
         "       ENTER ORIFICE DIAMETER = ", kPositive, kDivisor},
        {&E::pipeDiameter, "pipe_diameter", Q::length, 2, " PIPE DIA = ", 2,
         "       ENTER PIPE DIAMETER = ", kPositive, kDivisor}},
       nullptr,
       kOrificeResults},
      {'J',
       "J) GRADUAL EXPANSION ",
       "GRAD EXP",
       gradualExpansionLoss,
       kTwoDecimalK,
       {{&E::diameter, "diameter", Q::length, 1, "ENTR D =", 1,
         "       NEW ENTRANCE DIA. = ", kPositive, kDivisor},
        {&E::exitDiameter, "exit_diameter", Q::length, 2, " EX D =", 2,
         "       NEW EXIT DIA = ", kPositive, kNoDivisor},
        {&E::coneLength, "cone_length", Q::length, 3, " LENGTH= ", 3,
         "       NEW CONE LENGTH = ", kPositive, kDivisor}},
       nullptr,
       kSectionResults},
      {'K',
       "K) USER DEFINED LOSS #1",
       nullptr,
       userLoss,
       {"K=", 7, 5},
       {{&E::diameter, "diameter", Q::length, 2, "D = ", 1, "       NEW DIAMETER = ", kPositive,
         kDivisor},
        {&E::userK, "user_k", Q::none, 1, " USER DEFINED K = ", 2, "       NEW K = ", kPositive,
         kNoDivisor}},
       nullptr,
       kSectionResults},
  }};
}

int positionIn(const InputField& field, FieldOrder order) {
  switch (order) {
    case FieldOrder::file:
      return field.filePosition;
    case FieldOrder::change:
      return field.changePosition;
    case FieldOrder::review:
      break;
  }
  return 0;  // the list's own order
}

}  // namespace

const std::array<ElementKind, kKindCount>& elementKinds() {
  static const std::array<ElementKind, kKindCount> kinds = buildKinds();
  return kinds;
}

const ElementKind* findKind(char letter) {
  const char c = letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
  if (c < 'A' || static_cast<std::size_t>(c - 'A') >= kKindCount) return nullptr;
  return &elementKinds()[static_cast<std::size_t>(c - 'A')];
}

RealField chosenCoefficient(const EquationChoice& equation, char letter) {
  switch (flowEquationOf(letter)) {
    case FlowEquation::massFlow:
      return equation.massFlowCoefficient;
    case FlowEquation::volumeFlow:
      return equation.volumeFlowCoefficient;
    case FlowEquation::none:
      break;
  }
  return nullptr;
}

std::vector<const InputField*> activeFields(const ElementKind& kind, const Element& element,
                                            FieldOrder order) {
  std::vector<const InputField*> fields;
  const RealField chosen =
      kind.equation ? chosenCoefficient(*kind.equation, element.*kind.equation->letter) : nullptr;
  for (const InputField& field : kind.fields)
    if (!kind.equation || field.member == chosen) fields.push_back(&field);
  std::stable_sort(fields.begin(), fields.end(), [order](const InputField* a, const InputField* b) {
    return positionIn(*a, order) < positionIn(*b, order);
  });
  return fields;
}

const InputField* findField(const ElementKind& kind, std::string_view key) {
  for (const InputField& field : kind.fields)
    if (key == field.key) return &field;
  return nullptr;
}

NoteFormat noteFormat(const ElementKind& kind, const Element& element) {
  if (kind.equation && chosenCoefficient(*kind.equation, element.*kind.equation->letter) ==
                           kind.equation->volumeFlowCoefficient)
    return kind.equation->volumeFlowNote;
  return kind.note;
}

}  // namespace kirnov
