#include "questions/typed_values.h"

#include <cmath>

#include "data/safe_text.h"

namespace kirnov::questions {

namespace {

const Unit* unitAmong(const std::string& symbol, std::initializer_list<Dimension> dimensions) {
  for (const Dimension dimension : dimensions)
    if (const Unit* unit = findUnit(symbol, dimension)) return unit;
  return nullptr;
}

}  // namespace

std::optional<ValueFault> typedValue(std::string_view text, const std::string& what,
                                     std::initializer_list<Dimension> dimensions, Sign sign,
                                     TypedValue& typed) {
  const std::optional<Measure> measure = splitMeasure(text);
  if (measure && measure->beyondRange)
    return ValueFault{what + " \"" + safeText(text) + "\" is beyond the range of numbers"};
  const bool positive = sign == Sign::positive;
  if (!measure || !std::isfinite(measure->value) || (positive && measure->value <= 0))
    return ValueFault{
        what + (positive ? " must be a positive finite number" : " must be a finite number") +
        ", with or without a unit, not \"" + safeText(text) + "\""};
  const Unit* unit = nullptr;
  if (!measure->unit.empty()) {
    unit = unitAmong(measure->unit, dimensions);
    if (!unit) {
      // psia for a drop, ft for a flow: a unit of another quantity is named as one.
      const std::optional<Dimension> other = dimensionOfSpelling(measure->unit);
      return ValueFault{what +
                        (other ? std::string(" does not take \"") + safeText(measure->unit) +
                                     "\", a unit of " + dimensionWords(*other)
                               : " has an unknown unit \"" + safeText(measure->unit) + "\"") +
                        " (known: " + unitSymbols(dimensions) + ")"};
    }
  }
  typed = {measure->value, unit};
  return std::nullopt;
}

double programFlow(const TypedValue& typed, const Units& units, double density) {
  if (!typed.unit) return programValue(units.at(density), Quantity::massFlow, typed.value);
  const double value = toProgramUnits(*typed.unit, typed.value);
  return typed.unit->dimension == Dimension::volumeFlow ? value * density : value;
}

double programPressure(const TypedValue& typed, const Units& units, double density) {
  if (!typed.unit) return programValue(units.at(density), Quantity::pressureDrop, typed.value);
  const double value = toProgramUnits(*typed.unit, typed.value);
  return typed.unit->dimension == Dimension::head ? headPressure(density, value) : value;
}

double programInput(const TypedValue& typed, const Units& units, kirnov::InputQuantity quantity) {
  if (typed.unit) return toProgramUnits(*typed.unit, typed.value);
  switch (quantity) {
    case kirnov::InputQuantity::length:
      return programValue(units, Quantity::length, typed.value);
    case kirnov::InputQuantity::area:
      return programValue(units, Quantity::area, typed.value);
    default:
      return typed.value;
  }
}

std::initializer_list<Dimension> inputDimensions(kirnov::InputQuantity quantity) {
  static constexpr std::initializer_list<Dimension> length = {Dimension::length};
  static constexpr std::initializer_list<Dimension> area = {Dimension::area};
  static constexpr std::initializer_list<Dimension> none = {};
  switch (quantity) {
    case kirnov::InputQuantity::length:
      return length;
    case kirnov::InputQuantity::area:
      return area;
    default:
      return none;
  }
}

double shownFlow(const TypedValue& typed, const Units& units, double density) {
  // A flow typed in the unit the report shows flows in is shown as typed.
  if (!typed.unit || typed.unit == units.choiceOf(Quantity::massFlow).unit) return typed.value;
  return shownValue(units.at(density), Quantity::massFlow, programFlow(typed, units, density));
}

}  // namespace kirnov::questions
