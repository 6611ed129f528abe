// The table of units: every unit the tools take or show, with the exact
// factor that turns the program's own unit of its quantity into it. The
// program computes in in, lbm, s and psi; a value typed with a unit, and a
// figure shown in SI, go through this one table.
#pragma once

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kirnov {

// What a unit measures, with the program's unit of it.
enum class Dimension {
  massFlow,            // lbm/s
  volumeFlow,          // in^3/s; a mass flow through the fluid's density
  pressure,            // psi (lbf/in^2), a difference: a drop, a lift, a rise
  head,                // in of the fluid's column; a pressure through its density
  absolutePressure,    // psia; a gauge unit reads from the atmosphere
  length,              // in
  area,                // in^2
  velocity,            // in/s
  viscosity,           // lbm/(in s)
  kinematicViscosity,  // in^2/s; a viscosity through the fluid's density
  density,             // lbm/in^3
  temperature,         // K
};

// The standard atmosphere, 101325 Pa (14.695949 psia): what a gauge
// pressure reads from unless another atmosphere is given.
inline constexpr double kStandardAtmospherePsia = 14.695948775513449;

struct Unit {
  const char* symbol;  // as the messages and the code name it: "kg/s", "Pa s"
  Dimension dimension;
  // How many of this unit one program unit is: 25.4 for mm, 0.45359237
  // for kg/s. Each is the double nearest to the exact value of the
  // definitions it comes from.
  double perProgramUnit;
  // The ways it is typed after a number, blank separated: "gal/min gpm GPM".
  // None is another unit's of the same quantity.
  const char* spellings;
  // Temperatures only: the unit's own reading at absolute zero, negated
  // (459.67 for F, 273.15 for C).
  double offset = 0;
  // A gauge pressure: read from the atmosphere, not from vacuum.
  bool gauge = false;
};

// Every unit, the program's own first within each dimension.
std::span<const Unit> unitTable();
// The unit typed as `spelling` within a dimension, or nothing.
const Unit* findUnit(std::string_view spelling, Dimension dimension);
// Whether the unit is typed so.
bool spelledAs(const Unit& unit, std::string_view spelling);
// The dimension of some unit typed so, or nothing: the quantity that a unit
// of the wrong one belongs to.
std::optional<Dimension> dimensionOfSpelling(std::string_view spelling);
// The unit of a symbol of the dimension that must be there (a program
// error otherwise): the SI factors of a report come from here.
const Unit& unitOf(std::string_view symbol, Dimension dimension);
// The spellings of the dimensions given, comma separated, for a message.
std::string unitSymbols(std::initializer_list<Dimension> dimensions);
// What a dimension measures, for a message: "a mass flow", "a viscosity".
const char* dimensionWords(Dimension dimension);

// A value of the unit in the program's unit, and back; a gauge pressure
// against the atmosphere given (psia).
double toProgramUnits(const Unit& unit, double value, double atmosphere = kStandardAtmospherePsia);
double fromProgramUnits(const Unit& unit, double programValue,
                        double atmosphere = kStandardAtmospherePsia);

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
