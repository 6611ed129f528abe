#include "questions/units.h"

#include <cstddef>

#include "data/unit_table.h"

namespace kirnov::questions {

namespace {

struct UnitRow {
  double siPerUs;  // how many SI units one program unit is
  const char* usKey;
  const char* siKey;
  const char* usText;
  const char* siText;
};

double siFactor(const char* symbol, kirnov::Dimension dimension) {
  return kirnov::unitOf(symbol, dimension).perProgramUnit;
}

// One row per Quantity, in its order; the factors are the unit table's.
const UnitRow& rowOf(Quantity quantity) {
  using D = kirnov::Dimension;
  static const UnitRow rows[] = {
      {siFactor("mm", D::length), "in", "mm", "in", "mm"},
      {siFactor("mm2", D::area), "in2", "mm2", "in^2", "mm^2"},
      {siFactor("m/s", D::velocity), "in_s", "m_s", "in/s", "m/s"},
      {siFactor("kg/s", D::massFlow), "lbm_s", "kg_s", "lbm/s", "kg/s"},
      {siFactor("kPa", D::pressure), "psia", "kpa", "psia", "kPa"},
      {siFactor("kPa", D::pressure), "psid", "kpa", "psid", "kPa"},
      {siFactor("Pa s", D::viscosity), "lbm_in_s", "pa_s", "lbm/(in s)", "Pa s"},
      {siFactor("kg/m3", D::density), "lbm_in3", "kg_m3", "lbm/in^3", "kg/m^3"},
  };
  return rows[static_cast<std::size_t>(quantity)];
}

}  // namespace

double shownValue(Units units, Quantity quantity, double programValue) {
  return units == Units::si ? programValue * rowOf(quantity).siPerUs : programValue;
}

double programValue(Units units, Quantity quantity, double shownValue) {
  return units == Units::si ? shownValue / rowOf(quantity).siPerUs : shownValue;
}

const char* unitKey(Units units, Quantity quantity) {
  return units == Units::si ? rowOf(quantity).siKey : rowOf(quantity).usKey;
}

const char* unitText(Units units, Quantity quantity) {
  return units == Units::si ? rowOf(quantity).siText : rowOf(quantity).usText;
}

std::optional<Quantity> inputQuantity(kirnov::InputQuantity field) {
  switch (field) {
    case kirnov::InputQuantity::length:
      return Quantity::length;
    case kirnov::InputQuantity::area:
      return Quantity::area;
    case kirnov::InputQuantity::angle:
    case kirnov::InputQuantity::ratio:
    case kirnov::InputQuantity::flowCoefficient:
    case kirnov::InputQuantity::none:
      break;
  }
  return std::nullopt;
}

std::string keyOf(const char* name, Units units, Quantity quantity) {
  return std::string(name) + "_" + unitKey(units, quantity);
}

}  // namespace kirnov::questions
