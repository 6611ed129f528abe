#include "screens/field_units.h"

#include <cmath>
#include <string>

namespace kirnov {

FieldQuantity fieldQuantity(InputQuantity quantity) {
  switch (quantity) {
    case InputQuantity::length:
      return {Dimension::length};
    case InputQuantity::area:
      return {Dimension::area};
    case InputQuantity::ratio:
    case InputQuantity::angle:
    case InputQuantity::flowCoefficient:
    case InputQuantity::none:
      break;
  }
  return {};
}

namespace {

// The value of `typed` of the unit in the field's own unit, or nothing.
std::optional<double> converted(const Unit& unit, double typed, const FieldQuantity& quantity,
                                const SystemModel* system) {
  const double value = toProgramUnits(unit, typed);
  if (unit.dimension == quantity.dimension) return value;
  if (!system || !(system->density > 0)) return std::nullopt;
  // A head in inches of the fluid presses with density x height psi; a
  // volume flow or a kinematic viscosity times the density is the mass flow
  // or the viscosity.
  return unit.dimension == Dimension::head ? headPressure(system->density, value)
                                           : value * system->density;
}

const Unit* unitOfField(const std::string& word, const FieldQuantity& quantity) {
  if (!quantity.dimension) return nullptr;
  if (const Unit* unit = findUnit(word, *quantity.dimension)) return unit;
  return quantity.throughDensity ? findUnit(word, *quantity.throughDensity) : nullptr;
}

}  // namespace

ReadStatus readFieldNumber(Reader& keyboard, const FieldQuantity& quantity,
                           const SystemModel* system, double& value) {
  NumberAndWord read;
  const ReadStatus status = keyboard.readNumberAndWord(read);
  value = status == ReadStatus::ok ? read.value : 0;
  const bool blankBehind = status == ReadStatus::ok && !read.joined;
  const Unit* unit = read.word.empty() ? nullptr : unitOfField(read.word, quantity);
  if (!unit) {
    // Not the field's unit: a unit of another quantity is refused; any other
    // word is read as it always was.
    if (blankBehind && dimensionOfSpelling(read.word)) {
      value = 0;
      return ReadStatus::invalidNumber;
    }
    return status;
  }
  const std::optional<double> inField = converted(*unit, read.value, quantity, system);
  if (!inField || !std::isfinite(*inField)) {
    value = 0;
    return ReadStatus::invalidNumber;
  }
  value = *inField;
  return ReadStatus::ok;
}

NumberCheck withUnits(NumberCheck accept, const FieldQuantity& quantity,
                      const SystemModel* system) {
  return NumberCheck([accept](double value) { return accept(value); },
                     [quantity, system](Reader& keyboard, double& value) {
                       return readFieldNumber(keyboard, quantity, system, value);
                     });
}

}  // namespace kirnov
