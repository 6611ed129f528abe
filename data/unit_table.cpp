#include "data/unit_table.h"

#include <charconv>
#include <stdexcept>

namespace kirnov {

namespace {

using D = Dimension;

// The definitions behind the factors (NIST SP 811 and the definitions it
// gives): 1 in = 0.0254 m, 1 ft = 12 in, 1 lbm = 0.45359237 kg, standard
// gravity 9.80665 m/s^2, 1 lbf = 1 lbm x standard gravity = 4.4482216152605
// N, 1 US gal = 231 in^3, 1 bbl = 42 US gal, 1 L = 0.001 m^3, 1 bar = 100
// kPa, 1 t = 1000 kg, 1 cP = 1 mPa s, 1 cSt = 1 mm^2/s. Under standard
// gravity a pound-mass weighs a pound-force, so the program's psi is the
// weight of a column of 1 lbm/in^3 one inch high.
// The degree sign and the middle dot in UTF-8, as a terminal sends them.
#define kDegree "\xc2\xb0"
#define kMiddleDot "\xc2\xb7"

constexpr Unit kUnits[] = {
    {"lb/s", D::massFlow, 1, "lb/s LB/S"},
    {"lbm/s", D::massFlow, 1, "lbm/s"},
    {"lb/min", D::massFlow, 60, "lb/min lbm/min"},
    {"lb/h", D::massFlow, 3600, "lb/h lb/hr lbm/h lbm/hr"},
    {"kg/s", D::massFlow, 0.45359237, "kg/s"},
    {"kg/min", D::massFlow, 27.2155422, "kg/min"},  // 0.45359237 x 60
    {"kg/h", D::massFlow, 1632.932532, "kg/h kg/hr"},
    {"t/h", D::massFlow, 1.632932532, "t/h"},

    {"in3/s", D::volumeFlow, 1, "in3/s in^3/s"},
    {"gal/min", D::volumeFlow, 0.2597402597402597, "gal/min GAL/MIN gpm GPM"},  // 60 / 231
    {"gal/h", D::volumeFlow, 15.584415584415584, "gal/h gph GPH"},              // 3600 / 231
    {"L/s", D::volumeFlow, 0.016387064, "L/s l/s"},  // 1 in^3 = 0.016387064 L
    {"L/min", D::volumeFlow, 0.98322384, "L/min l/min lpm LPM"},
    {"m3/s", D::volumeFlow, 1.6387064e-05, "m3/s m^3/s"},
    {"m3/min", D::volumeFlow, 0.00098322384, "m3/min m^3/min"},
    {"m3/h", D::volumeFlow, 0.0589934304, "m3/h m^3/h"},
    {"ft3/s", D::volumeFlow, 0.0005787037037037037, "ft3/s ft^3/s cfs CFS"},  // 1 / 1728
    {"ft3/min", D::volumeFlow, 0.034722222222222224, "ft3/min ft^3/min cfm CFM"},
    {"bbl/d", D::volumeFlow, 8.905380333951763, "bbl/d bpd BPD"},  // 86400 / (42 x 231)

    // A difference of pressures. The water columns are the conventional
    // ones, of 1000 kg/m^3 under standard gravity (249.08891 Pa per inch),
    // not of the flowing fluid; the mercury inch is the conventional one at
    // 0 C, 3386.389 Pa.
    {"psi", D::pressure, 1, "psi PSI psid PSID"},
    {"kPa", D::pressure, 6.894757293168361, "kPa"},  // 4.4482216152605 N / 0.0254^2 m^2 / 1000
    {"bar", D::pressure, 0.06894757293168362, "bar"},
    {"Pa", D::pressure, 6894.757293168362, "Pa"},
    {"inH2O", D::pressure, 27.67990471020312, "inH2O in_water"},
    {"ftH2O", D::pressure, 2.30665872585026, "ftH2O ft_water"},
    {"inHg", D::pressure, 2.0360204610776735, "inHg"},

    // A column of the flowing fluid, pressing with its own density.
    {"in", D::head, 1, "in"},
    {"ft", D::head, 0.08333333333333333, "ft"},
    {"m", D::head, 0.0254, "m"},

    {"psia", D::absolutePressure, 1, "psia PSIA"},
    {"psig", D::absolutePressure, 1, "psig PSIG", 0, true},
    {"kPa", D::absolutePressure, 6.894757293168361, "kPa kPaa"},
    {"kPag", D::absolutePressure, 6.894757293168361, "kPag", 0, true},
    {"MPa", D::absolutePressure, 0.006894757293168362, "MPa"},
    {"bar", D::absolutePressure, 0.06894757293168362, "bar bara"},
    {"barg", D::absolutePressure, 0.06894757293168362, "barg", 0, true},
    {"Pa", D::absolutePressure, 6894.757293168362, "Pa"},

    {"in", D::length, 1, "in inch"},
    {"mm", D::length, 25.4, "mm"},
    {"cm", D::length, 2.54, "cm"},
    {"ft", D::length, 0.08333333333333333, "ft"},
    {"m", D::length, 0.0254, "m"},

    {"in2", D::area, 1, "in2 in^2"},
    {"ft2", D::area, 0.006944444444444444, "ft2 ft^2"},
    {"mm2", D::area, 645.16, "mm2 mm^2"},
    {"cm2", D::area, 6.4516, "cm2 cm^2"},
    {"m2", D::area, 0.00064516, "m2 m^2"},

    {"in/s", D::velocity, 1, "in/s"},
    {"ft/s", D::velocity, 0.08333333333333333, "ft/s fps"},
    {"m/s", D::velocity, 0.0254, "m/s"},

    {"lbm/(in s)", D::viscosity, 1,
     "lbm/(in*s) lbm/in*s lbm/(in.s) lbm/in/s lbm/(in" kMiddleDot "s)"},
    {"lbm/(ft s)", D::viscosity, 12,
     "lbm/(ft*s) lbm/ft*s lbm/(ft.s) lbm/ft/s lbm/(ft" kMiddleDot "s)"},
    {"Pa s", D::viscosity, 17.857967322834646,
     "Pa*s Pa.s Pa" kMiddleDot "s"},  // 0.45359237 / 0.0254
    {"cP", D::viscosity, 17857.967322834647, "cP cp"},
    {"mPa s", D::viscosity, 17857.967322834647, "mPa*s mPa.s mPa" kMiddleDot "s"},

    {"cSt", D::kinematicViscosity, 645.16, "cSt cst"},
    {"mm2/s", D::kinematicViscosity, 645.16, "mm2/s mm^2/s"},

    // SG: relative to water at 60 F, 999.016 kg/m^3.
    {"lbm/in3", D::density, 1, "lbm/in3 lbm/in^3 lb/in3"},
    {"lb/ft3", D::density, 1728, "lb/ft3 lb/ft^3 lbm/ft3 lbm/ft^3"},
    {"kg/m3", D::density, 27679.90471020312, "kg/m3 kg/m^3"},  // 0.45359237 / 0.0254^3
    {"g/cm3", D::density, 27.67990471020312, "g/cm3 g/cm^3"},
    {"SG", D::density, 27.707168564070166, "SG sg"},

    {"K", D::temperature, 1, "K", 0},
    {"C", D::temperature, 1, "C " kDegree "C degC", 273.15},
    {"F", D::temperature, 1.8, "F " kDegree "F degF", 459.67},
    {"R", D::temperature, 1.8, "R " kDegree "R degR", 0},
};

#undef kDegree
#undef kMiddleDot

bool isNumberCharacter(char c) {
  return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
}

// Calls `each` with every blank-separated spelling of the unit.
template <typename Each>
void forEachSpelling(const Unit& unit, const Each& each) {
  std::string_view rest = unit.spellings;
  while (!rest.empty()) {
    const std::size_t blank = rest.find(' ');
    each(rest.substr(0, blank));
    rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
  }
}

}  // namespace

std::span<const Unit> unitTable() { return kUnits; }

bool spelledAs(const Unit& unit, std::string_view spelling) {
  bool found = false;
  forEachSpelling(unit, [&](std::string_view one) { found = found || one == spelling; });
  return found;
}

const Unit* findUnit(std::string_view spelling, Dimension dimension) {
  for (const Unit& unit : kUnits)
    if (unit.dimension == dimension && spelledAs(unit, spelling)) return &unit;
  return nullptr;
}

std::optional<Dimension> dimensionOfSpelling(std::string_view spelling) {
  for (const Unit& unit : kUnits)
    if (spelledAs(unit, spelling)) return unit.dimension;
  return std::nullopt;
}

const Unit& unitOf(std::string_view symbol, Dimension dimension) {
  for (const Unit& unit : kUnits)
    if (unit.dimension == dimension && symbol == unit.symbol) return unit;
  throw std::logic_error("no unit " + std::string(symbol) + " in the unit table");
}

std::string unitSymbols(std::initializer_list<Dimension> dimensions) {
  std::string words;
  for (const Dimension dimension : dimensions)
    for (const Unit& unit : kUnits)
      if (unit.dimension == dimension)
        forEachSpelling(unit, [&](std::string_view one) {
          words += (words.empty() ? "" : ", ") + std::string(one);
        });
  return words;
}

const char* dimensionWords(Dimension dimension) {
  switch (dimension) {
    case D::massFlow:
      return "a mass flow";
    case D::volumeFlow:
      return "a volume flow";
    case D::pressure:
      return "a pressure difference";
    case D::head:
      return "a head of the fluid";
    case D::absolutePressure:
      return "an absolute pressure";
    case D::length:
      return "a length";
    case D::area:
      return "an area";
    case D::velocity:
      return "a velocity";
    case D::viscosity:
      return "a viscosity";
    case D::kinematicViscosity:
      return "a kinematic viscosity";
    case D::density:
      return "a density";
    case D::temperature:
      return "a temperature";
  }
  return "a quantity";
}

double toProgramUnits(const Unit& unit, double value, double atmosphere) {
  const double program = (value + unit.offset) / unit.perProgramUnit;
  return unit.gauge ? program + atmosphere : program;
}

double fromProgramUnits(const Unit& unit, double programValue, double atmosphere) {
  if (unit.gauge) programValue -= atmosphere;
  return programValue * unit.perProgramUnit - unit.offset;
}

// The number is the longest start that reads as one; an exponent's e is
// taken only where digits follow it, so that "2e" is no number and "3.2e1m"
// is 32 m. A number beyond the doubles is still the whole number, so that
// "1e999psi" is said to be out of range and not read as 1e99 of "9psi".
std::optional<Measure> splitMeasure(std::string_view text) {
  std::size_t end = 0;
  while (end < text.size() && isNumberCharacter(text[end])) ++end;
  while (end > 0) {
    double value = 0;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + end, value);
    const bool beyond = error == std::errc::result_out_of_range;
    if ((error == std::errc() || beyond) && stop == text.data() + end) {
      std::string_view unit = text.substr(end);
      while (!unit.empty() && unit.front() == ' ') unit.remove_prefix(1);
      return Measure{beyond ? 0 : value, std::string(unit), beyond};
    }
    --end;
  }
  return std::nullopt;
}

}  // namespace kirnov
