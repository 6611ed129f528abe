// The units of a report. Every calculation runs in the program's own units
// (in, lbm, s, psi); a report in SI units converts its figures on the way
// out, and the values given to the options on the way in, with the exact
// factors of the definitions: 1 in = 25.4 mm, 1 lbm = 0.45359237 kg,
// 1 lbf = 4.4482216152605 N.
#pragma once

#include <optional>
#include <string>

#include "calculation/kinds.h"

namespace kirnov::questions {

enum class Units { us, si };

// The physical quantities a report shows, each with its unit in both systems.
enum class Quantity {
  length,        // in | mm
  area,          // in^2 | mm^2
  velocity,      // in/s | m/s
  massFlow,      // lbm/s | kg/s
  pressure,      // psia | kPa (absolute)
  pressureDrop,  // psid | kPa (difference)
  viscosity,     // lbm/(in s) | Pa s
  density,       // lbm/in^3 | kg/m^3
};

// A value in the program's units expressed in the report's units.
double shownValue(Units units, Quantity quantity, double programValue);
// A value given in the report's units expressed in the program's units.
double programValue(Units units, Quantity quantity, double shownValue);

// The ending of a column or key name: "in", "mm2", "lbm_s", "kpa", ...
const char* unitKey(Units units, Quantity quantity);
// The unit as a message writes it: "in", "mm^2", "lbm/s", "kPa", ...
const char* unitText(Units units, Quantity quantity);

// The quantity of an element's input field that the report converts: a
// length or an area. An angle is in degrees and a ratio or loss coefficient
// has no unit in either system; a valve's or filter's Cv is a coefficient of
// US units by its definition and stays as given.
std::optional<Quantity> inputQuantity(kirnov::InputQuantity field);

// A column or key name: the quantity's name, "_" and its unit key.
std::string keyOf(const char* name, Units units, Quantity quantity);

}  // namespace kirnov::questions
