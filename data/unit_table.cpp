#include "data/unit_table.h"

#include <charconv>
#include <stdexcept>

namespace kirnov {

namespace {

using D = Dimension;

// The definitions behind the factors: 1 in = 0.0254 m, 1 lbm = 0.45359237
// kg, 1 lbf = 4.4482216152605 N (the pound-mass under standard gravity,
// 9.80665 m/s^2), 1 US gal = 231 in^3, 1 L = 0.001 m^3, 1 bar = 100 kPa.
// 1 in^3 = 0.016387064 L exactly.
constexpr Unit kUnits[] = {
    {"lb/s", D::massFlow, 1},
    {"lbm/s", D::massFlow, 1},
    {"kg/s", D::massFlow, 0.45359237},
    {"in3/s", D::volumeFlow, 1},
    {"gal/min", D::volumeFlow, 60.0 / 231.0},
    {"L/s", D::volumeFlow, 0.016387064},
    {"m3/min", D::volumeFlow, 0.016387064e-3 * 60},
    {"m3/h", D::volumeFlow, 0.016387064e-3 * 3600},
    {"psi", D::pressure, 1},
    {"kPa", D::pressure, 6.894757293168361},  // 4.4482216152605 N / 0.0254^2 m^2 / 1000
    {"bar", D::pressure, 0.06894757293168361},
    {"in", D::head, 1},
    {"ft", D::head, 1.0 / 12.0},
    {"m", D::head, 0.0254},
    {"in", D::length, 1},
    {"mm", D::length, 25.4},
    {"ft", D::length, 1.0 / 12.0},
    {"m", D::length, 0.0254},
    {"in2", D::area, 1},
    {"mm2", D::area, 645.16},
    {"in/s", D::velocity, 1},
    {"m/s", D::velocity, 0.0254},
    {"lbm/(in s)", D::viscosity, 1},
    {"Pa s", D::viscosity, 17.857967322834646},  // 0.45359237 / 0.0254
    {"cP", D::viscosity, 17857.967322834646},
    {"lbm/in3", D::density, 1},
    {"kg/m3", D::density, 27679.90471020312},  // 0.45359237 / 0.0254^3
    {"K", D::temperature, 1, 0},
    {"C", D::temperature, 1, 273.15},
    {"F", D::temperature, 1.8, 459.67},
};

bool isNumberCharacter(char c) {
  return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
}

}  // namespace

std::span<const Unit> unitTable() { return kUnits; }

const Unit* findUnit(std::string_view symbol, Dimension dimension) {
  for (const Unit& unit : kUnits)
    if (unit.dimension == dimension && symbol == unit.symbol) return &unit;
  return nullptr;
}

const Unit& unitOf(std::string_view symbol, Dimension dimension) {
  const Unit* unit = findUnit(symbol, dimension);
  if (!unit) throw std::logic_error("no unit " + std::string(symbol) + " in the unit table");
  return *unit;
}

std::string unitSymbols(std::initializer_list<Dimension> dimensions) {
  std::string words;
  for (const Dimension dimension : dimensions)
    for (const Unit& unit : kUnits)
      if (unit.dimension == dimension)
        words += (words.empty() ? "" : ", ") + std::string(unit.symbol);
  return words;
}

double toProgramUnits(const Unit& unit, double value) {
  return (value + unit.offset) / unit.perProgramUnit;
}

double fromProgramUnits(const Unit& unit, double programValue) {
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
