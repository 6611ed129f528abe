#include "report/units.h"

#include <cstddef>

namespace kirnov::report {

namespace {

struct UnitRow {
  double siPerUs;  // how many SI units one program unit is
  const char* usKey;
  const char* siKey;
  const char* usText;
  const char* siText;
};

// One row per Quantity, in its order. Each factor is the double nearest to
// the exact product or quotient of the definitions written beside it.
constexpr UnitRow kUnitRows[] = {
    {25.4, "in", "mm", "in", "mm"},                     // 25.4 mm/in
    {645.16, "in2", "mm2", "in^2", "mm^2"},             // 25.4^2
    {0.0254, "in_s", "m_s", "in/s", "m/s"},             // 0.0254 m/in
    {0.45359237, "lbm_s", "kg_s", "lbm/s", "kg/s"},     // 0.45359237 kg/lbm
    {6.894757293168361, "psia", "kpa", "psia", "kPa"},  // 4.4482216152605 N / 0.0254^2 m^2 / 1000
    {6.894757293168361, "psid", "kpa", "psid", "kPa"},  // the same for a difference
    {17.857967322834646, "lbm_in_s", "pa_s", "lbm/(in s)", "Pa s"},  // 0.45359237 / 0.0254
    {27679.90471020312, "lbm_in3", "kg_m3", "lbm/in^3", "kg/m^3"},   // 0.45359237 / 0.0254^3
};

const UnitRow& rowOf(Quantity quantity) { return kUnitRows[static_cast<std::size_t>(quantity)]; }

}  // namespace

double shownValue(Units units, Quantity quantity, double programValue) {
  return units == Units::si ? programValue * rowOf(quantity).siPerUs : programValue;
}

// Divides by the factor that shownValue multiplies by: 50.8 mm gives 2 in.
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
      // The kinds without conversion are listed instead of caught by a default, so a compiler can
      // point out a new one.
      break;
  }
  return std::nullopt;
}

// "drop" with pressureDrop gives "drop_psid" or "drop_kpa". In SI an absolute pressure ends in
// "kpa" too, so the name itself must tell the two apart.
std::string keyOf(const char* name, Units units, Quantity quantity) {
  return std::string(name) + "_" + unitKey(units, quantity);
}

}  // namespace kirnov::report
