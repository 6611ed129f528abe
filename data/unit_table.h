// The table of units: every unit the tools take or show, with the exact
// factor that turns the program's own unit of its quantity into it. The
// program computes in in, lbm, s and psi; a value typed with a unit, and a
// figure shown in SI, go through this one table.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kirnov {

// What a unit measures, with the program's unit of it.
enum class Dimension {
  massFlow,     // lbm/s
  volumeFlow,   // in^3/s; a mass flow through the fluid's density
  pressure,     // psi (lbf/in^2), absolute or a difference
  head,         // in of the fluid's column; a pressure through its density
  length,       // in
  area,         // in^2
  velocity,     // in/s
  viscosity,    // lbm/(in s)
  density,      // lbm/in^3
  temperature,  // K
};

struct Unit {
  const char* symbol;  // as typed after a number: "kg/s", "gal/min", "psi"
  Dimension dimension;
  // How many of this unit one program unit is: 25.4 for mm, 0.45359237
  // for kg/s. Each is the double nearest to the exact value of the
  // definitions it comes from.
  double perProgramUnit;
  // Temperatures only: the unit's own reading at absolute zero, negated
  // (459.67 for F, 273.15 for C).
  double offset = 0;
};

// Every unit, the program's own first within each dimension.
std::span<const Unit> unitTable();
// The unit of a symbol within a dimension, or nothing.
const Unit* findUnit(std::string_view symbol, Dimension dimension);
// The unit of a symbol of the dimension that must be there (a program
// error otherwise): the SI factors of a report come from here.
const Unit& unitOf(std::string_view symbol, Dimension dimension);
// The symbols of the dimensions given, comma separated, for a message.
std::string unitSymbols(std::initializer_list<Dimension> dimensions);

double toProgramUnits(const Unit& unit, double value);
double fromProgramUnits(const Unit& unit, double programValue);

// A number followed by a unit symbol ("50gal/min", "3.5 m"), or a bare
// number (no unit). Nothing when the text does not start with a number.
struct Measure {
  double value = 0;
  std::string unit;  // empty: a bare number
  // The number is beyond the range of doubles, too large or too small for
  // one (1e999, 5e-400); value is then 0.
  bool beyondRange = false;
};
std::optional<Measure> splitMeasure(std::string_view text);

// Pressure of a column of fluid: under standard gravity one pound-mass
// weighs one pound-force, so h in of a fluid of rho lbm/in^3 press with
// rho * h psi.
inline double headPressure(double density, double headInches) { return density * headInches; }

}  // namespace kirnov
