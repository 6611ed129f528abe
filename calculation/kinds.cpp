#include "calculation/kinds.h"

#include "calculation/elements.h"

namespace kirnov {

namespace {

using E = Element;
using Q = InputQuantity;
constexpr Accepts kPositive = Accepts::positive;
constexpr Accepts kRatio = Accepts::ratioBelowOne;
constexpr bool kDivisor = true;
constexpr bool kNoDivisor = false;

// The result quantities of the kinds: a flow section's diameter, area and
// velocity; its Reynolds number; a section length of its own; a friction
// factor.
constexpr ResultQuantities kPipeResults{true, true, true, true};
constexpr ResultQuantities kBendResults{true, true, false, true};
constexpr ResultQuantities kSectionResults{true, true, false, false};
constexpr ResultQuantities kOrificeResults{true, false, false, false};
constexpr ResultQuantities kNoSectionResults{false, false, false, false};

const EquationChoice kFilterEquation{&E::filterEquation, &E::filterCdA, &E::filterCv};
const EquationChoice kValveEquation{&E::valveEquation, &E::valveCdA, &E::valveCv};

// A field's description, in the order of InputField: member, key,
// quantity, accepted numbers, divisor.
std::array<ElementKind, kKindCount> buildKinds() {
  return {{
      {'A',
       frictionLoss,
       {{&E::roughness, "roughness", Q::length, kPositive, kNoDivisor},
        {&E::perimeter, "perimeter", Q::length, kPositive, kDivisor},
        {&E::length, "length", Q::length, kPositive, kNoDivisor},
        {&E::diameter, "diameter", Q::length, kPositive, kDivisor}},
       nullptr,
       kPipeResults},
      {'B',
       miterBendLoss,
       {{&E::roughness, "roughness", Q::length, kPositive, kNoDivisor},
        {&E::bendAngle, "bend_angle", Q::angle, kPositive, kNoDivisor},
        {&E::diameter, "diameter", Q::length, kPositive, kDivisor}},
       nullptr,
       kBendResults},
      {'C',
       smoothBendLoss,
       {{&E::roughness, "roughness", Q::length, kPositive, kNoDivisor},
        {&E::bendRadius, "bend_radius", Q::length, kPositive, kNoDivisor},
        {&E::diameter, "diameter", Q::length, kPositive, kDivisor}},
       nullptr,
       kSectionResults},
      {'D',
       expansionLoss,
       {{&E::diameter, "diameter", Q::length, kPositive, kDivisor},
        {&E::expansionRatio, "expansion_ratio", Q::ratio, kRatio, kNoDivisor}},
       nullptr,
       kSectionResults},
      {'E',
       contractionLoss,
       {{&E::diameter, "diameter", Q::length, kPositive, kDivisor},
        {&E::contractionRatio, "contraction_ratio", Q::ratio, kRatio, kDivisor}},
       nullptr,
       kSectionResults},
      {'F',
       entranceLoss,
       {{&E::edgeRatio, "edge_ratio", Q::ratio, kPositive, kNoDivisor},
        {&E::diameter, "diameter", Q::length, kPositive, kDivisor}},
       nullptr,
       kSectionResults},
      {'G',
       filterLoss,
       {{&E::filterCdA, "cda", Q::area, kPositive, kDivisor},
        {&E::filterCv, "cv", Q::flowCoefficient, kPositive, kDivisor}},
       &kFilterEquation,
       kNoSectionResults},
      {'H',
       valveLoss,
       {{&E::valveCdA, "cda", Q::area, kPositive, kDivisor},
        {&E::valveCv, "cv", Q::flowCoefficient, kPositive, kDivisor}},
       &kValveEquation,
       kNoSectionResults},
      {'I',
       orificeLoss,
       {{&E::orificeDiameter, "orifice_diameter", Q::length, kPositive, kDivisor},
        {&E::pipeDiameter, "pipe_diameter", Q::length, kPositive, kDivisor}},
       nullptr,
       kOrificeResults},
      {'J',
       gradualExpansionLoss,
       {{&E::diameter, "diameter", Q::length, kPositive, kDivisor},
        {&E::exitDiameter, "exit_diameter", Q::length, kPositive, kNoDivisor},
        {&E::coneLength, "cone_length", Q::length, kPositive, kDivisor}},
       nullptr,
       kSectionResults},
      {'K',
       userLoss,
       {{&E::diameter, "diameter", Q::length, kPositive, kDivisor},
        {&E::userK, "user_k", Q::none, kPositive, kNoDivisor}},
       nullptr,
       kSectionResults},
  }};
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

std::vector<const InputField*> activeFields(const ElementKind& kind, const Element& element) {
  std::vector<const InputField*> fields;
  const RealField chosen =
      kind.equation ? chosenCoefficient(*kind.equation, element.*kind.equation->letter) : nullptr;
  for (const InputField& field : kind.fields)
    if (!kind.equation || field.member == chosen) fields.push_back(&field);
  return fields;
}

const InputField* findField(const ElementKind& kind, std::string_view key) {
  for (const InputField& field : kind.fields)
    if (key == field.key) return &field;
  return nullptr;
}

}  // namespace kirnov
