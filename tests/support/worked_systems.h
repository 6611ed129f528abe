// The systems the tests share, with their worked values, and the one way the
// tests compare numbers.
//
// Expected values. A computed value is compared with a worked number: the
// number written with the digits its worked case gives, the case named
// beside it, and the value must lie within half a unit of the last digit
// written (agrees). Values that were typed, read from a file or left as they
// were are compared exactly; a value computed again from the same inputs is
// compared bit for bit (sameBits). No expected value is a formula of the
// program written again.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calculation/fitting.h"
#include "model/model.h"

namespace kirnov::worked {

// Half a unit of the last digit of a number as written: "0.16634" gives
// 5E-6, "7.49E-12" 5E-15, "98" 0.5.
inline double halfLastDigit(std::string_view shown) {
  const std::size_t exponentAt = shown.find_first_of("eE");
  const std::string_view mantissa = shown.substr(0, exponentAt);
  const std::size_t point = mantissa.find('.');
  const int decimals =
      point == std::string_view::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
  const int exponent = exponentAt == std::string_view::npos
                           ? 0
                           : std::stoi(std::string(shown.substr(exponentAt + 1)));
  return 0.5 * std::pow(10.0, exponent - decimals);
}

inline std::string allDigits(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

// Whether a computed value agrees with a worked number to the digits written.
inline ::testing::AssertionResult agrees(double actual, std::string_view shown) {
  const double expected = std::stod(std::string(shown));
  if (std::fabs(actual - expected) <= halfLastDigit(shown)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << allDigits(actual) << " is not " << shown << " to its "
                                       << "last digit";
}

// Whether two computed values are the same to the last bit.
inline ::testing::AssertionResult sameBits(double a, double b) {
  if (std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << allDigits(a) << " and " << allDigits(b) << " differ";
}

using Inputs = std::initializer_list<std::pair<double Element::*, double>>;

// An element of a kind with the given inputs; `equation` is the filter's or
// valve's equation letter.
inline Element element(char kind, const std::string& tag, Inputs inputs, char equation = 0) {
  Element e;
  e.kindLetter = kind;
  e.tag = tag;
  for (const auto& [field, value] : inputs) e.*field = value;
  e.filterEquation = equation;
  e.valveEquation = equation;
  return e;
}

// Water of the worked cases, 5.6E-5 lbm/(in s) and 0.0361 lbm/in^3, at
// 1 lbm/s and 100 psia through the chain given.
inline SystemModel waterSystem(const std::vector<Element>& chain) {
  SystemModel system;
  system.viscosity = 5.6E-5;
  system.density = 0.0361;
  system.massFlow = 1;
  system.inletPressure = 100;
  system.elementCount = static_cast<std::int16_t>(chain.size());
  for (std::size_t i = 0; i < chain.size() && i < kMaxElements; ++i)
    system.elements[i + 1] = chain[i];
  return system;
}

// ------------------------------------------------------------ every kind

// The worked case of each kind, in the kind table's order, with its tag: the 1-inch
// pipe of 100 in, the 90-degree miter, the bend of radius 1.5, the expansion
// and the contraction of ratio 0.5, the entrance at the largest edge ratio,
// the filter of CdA 0.25 (equation A, a Cv beside it unused), the valve of Cv
// 3 (equation B, a CdA beside it unused), the 0.5-inch orifice in a 1-inch
// pipe, the cone of slope 0.1, a user loss of K 0.75 and Crane's gate valve
// in NPS 1 schedule 40.
inline std::vector<Element> everyKindChain() {
  using E = Element;
  return {
      element('A', "W. FRIC.",
              {{&E::roughness, 0.0018},
               {&E::perimeter, 3.141592654},
               {&E::length, 100},
               {&E::diameter, 1}}),
      element('B', "SH. BEND", {{&E::diameter, 1}, {&E::roughness, 0.0018}, {&E::bendAngle, 90}}),
      element('C', "SMTH 90 ", {{&E::diameter, 1}, {&E::roughness, 0.0018}, {&E::bendRadius, 1.5}}),
      element('D', "EXPAN.  ", {{&E::diameter, 1}, {&E::expansionRatio, 0.5}}),
      element('E', "CONTRACT", {{&E::diameter, 1}, {&E::contractionRatio, 0.5}}),
      element('F', "ENTRANCE", {{&E::diameter, 1}, {&E::edgeRatio, 0.2}}),
      element('G', "FILTER  ", {{&E::filterCdA, 0.25}, {&E::filterCv, 12.5}}, 'a'),
      element('H', "VALVE   ", {{&E::valveCdA, 0.3}, {&E::valveCv, 3}}, 'B'),
      element('I', "ORIFICE ", {{&E::orificeDiameter, 0.5}, {&E::pipeDiameter, 1}}),
      element('J', "GRAD EXP", {{&E::diameter, 1}, {&E::exitDiameter, 2}, {&E::coneLength, 5}}),
      element('K', "ABC     ", {{&E::diameter, 1}, {&E::userK, 0.75}}),
      element('L', "FITTING ",
              {{&E::fittingName, fittingPlace("gate_valve")},
               {&E::fittingMethod, 1},
               {&E::nominalSize, 1},
               {&E::diameter, 1.049}}),
  };
}

// The drops of everyKindChain() in water at 1 lbm/s, psid, as the worked
// cases give them. One dynamic pressure of the 1-inch section is
// 0.0581563 psid.
inline constexpr const char* kEveryKindDrops[] = {
    "0.16634",    // A: wall friction, f 0.028602
    "0.096737",   // B: miter, effective K 1.6634
    "0.014818",   // C: smooth bend, K 0.254797
    "0.033398",   // D: expansion, K 0.574273
    "0.021727",   // E: contraction, K 0.373598
    "0.0017447",  // F: entrance, K 0.0299998 of one dynamic pressure
    "0.5739796",  // G: (1 / 0.25)^2 / (2 gc rho)
    "5.744232",   // H: (1 / (3 x 0.7319968))^2 / rho, Cv 3 on equation B
    "2.202369",   // I: orifice of 0.5 in
    "0.011887",   // J: K 0.2043914 of one dynamic pressure
    "0.043617",   // K: K 0.75 of one dynamic pressure
    // L: Crane's gate valve, 8 fT, fT 0.0224950 of clean steel (Colebrook
    // fully rough, roughness 0.0018 in) on the 1.049-inch bore of NPS 1
    // schedule 40: K 0.179960 of the bore's dynamic pressure 0.0480274 psid.
    "0.0086431",
};
// Their sum, and that of every kind after the first two (the friction
// kinds), whose loss coefficients do not change with the flow: the worked
// drops of those kinds added in 40-digit arithmetic.
inline constexpr const char* kEveryKindTotal = "8.9194875";
inline constexpr const char* kSquareLawTotal = "8.656414286";

// ------------------------------------------------------------ worked water line

// The water line of examples/MIXED.CFG: twelve elements of every kind (the
// pipe twice) in its order, with its values.
inline SystemModel workedWaterSystem() {
  using E = Element;
  const Element pipe = element(
      'A', "W. FRIC.",
      {{&E::roughness, 0.0018}, {&E::perimeter, 6.2832}, {&E::length, 120}, {&E::diameter, 2}});
  Element shortPipe = pipe;
  shortPipe.length = 48;
  return waterSystem({
      element('F', "ENTRANCE", {{&E::edgeRatio, 0.04}, {&E::diameter, 2}}),
      pipe,
      element('C', "SMTH 90 ", {{&E::roughness, 0.0018}, {&E::bendRadius, 6}, {&E::diameter, 2}}),
      element('G', "FILTER  ", {{&E::filterCv, 12.5}}, 'B'),
      shortPipe,
      element('E', "CONTRACT", {{&E::diameter, 1}, {&E::contractionRatio, 0.5}}),
      element('I', "ORIFICE ", {{&E::orificeDiameter, 0.6}, {&E::pipeDiameter, 1}}),
      element('D', "EXPAN.  ", {{&E::diameter, 1}, {&E::expansionRatio, 0.5}}),
      element('J', "GRAD EXP", {{&E::diameter, 1}, {&E::exitDiameter, 2}, {&E::coneLength, 4}}),
      element('B', "SH. BEND", {{&E::roughness, 0.0018}, {&E::bendAngle, 45}, {&E::diameter, 2}}),
      element('H', "VALVE   ", {{&E::valveCdA, 2}}, 'A'),
      element('K', "NOZZLE  ", {{&E::userK, 0.5}, {&E::diameter, 1.5}}),
  });
}

struct WorkedValue {
  int element;
  double ElementResult::*field;
  const char* name;
  const char* shown;
};

// The values of the water line worked by hand for its scenario
// (tests/scenarios/worked_mixed.scn), with the digits it gives them.
inline const std::vector<WorkedValue>& workedWaterValues() {
  using R = ElementResult;
  static const std::vector<WorkedValue> values = {
      {1, &R::kindCoefficient, "entrance K at R/D 0.04", "0.3132"},
      {2, &R::reynolds, "Re in the 2-inch pipe", "11368.2"},
      {2, &R::friction, "f in the 2-inch pipe", "0.031201"},
      {2, &R::area, "area 2 x 6.2832 / 4", "3.1416"},
      {2, &R::velocity, "velocity in the pipe", "8.8"},
      {3, &R::kindCoefficient, "bend K at radius 3 diameters", "0.1460"},
      {3, &R::length, "bend length", "9.4"},
      {4, &R::drop, "filter Cv 12.5", "0.33087"},
      {6, &R::drop, "contraction at ratio 0.5", "0.021727"},
      {7, &R::area, "orifice area", "0.2827"},
      {7, &R::velocity, "orifice velocity", "98.0"},
      {7, &R::drop, "orifice 0.6 in", "1.06210"},
      {8, &R::drop, "expansion at ratio 0.5", "0.033398"},
      {9, &R::kindCoefficient, "cone of slope 0.125", "0.2598"},
      {10, &R::kindCoefficient, "miter 45 degrees, 14.94284 x 0.031201", "0.47"},
      {11, &R::drop, "valve CdA 2", "0.008968"},
      {12, &R::area, "nozzle area", "1.7671"},
      {12, &R::velocity, "nozzle velocity", "15.7"},
      {12, &R::drop, "nozzle K 0.5 on 1.5 in", "0.005744"},
  };
  return values;
}

// The line's total drop and the pressure behind its last element.
inline constexpr const char* kWorkedWaterTotal = "1.49081";
inline constexpr const char* kWorkedWaterLastPressure = "98.5";

}  // namespace kirnov::worked
