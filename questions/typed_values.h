// The values of the questions as typed: a number with a unit of the unit
// table written after it ("50gal/min", "11.5ft"), or a bare number in the
// report's units (lbm/s and psi, or kg/s and kPa, as always). A volume
// flow and a head turn into a mass flow and a pressure through the density
// of each file's fluid, so they are resolved file by file.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "calculation/kinds.h"
#include "data/unit_table.h"
#include "questions/units.h"

namespace kirnov::questions {

struct TypedValue {
  double value = 0;
  const Unit* unit = nullptr;  // none: a bare number in the report's units

  TypedValue() = default;
  // A bare number, as a program that computes in the report's units gives it.
  TypedValue(double bare) : value(bare) {}  // NOLINT(google-explicit-constructor)
  TypedValue(double typed, const Unit* of) : value(typed), unit(of) {}
};

// Why a value given to a question is not usable: "mass_flow has an
// unknown unit \"gpm\" (known: ...)", naming the value as its asker does.
struct ValueFault {
  std::string text;
};

// Which numbers a value takes: a positive amount (a flow, a drop, a size
// the formulas divide by), or any finite one (the end of a sweep of a ratio,
// an angle, a roughness or a loss coefficient, which may start at 0 or pass
// outside the field's rule).
enum class Sign { positive, any };

// A finite number of the sign, bare or with a unit of one of the
// dimensions; the fault names `what` and the known units.
std::optional<ValueFault> typedValue(std::string_view text, const std::string& what,
                                     std::initializer_list<Dimension> dimensions, Sign sign,
                                     TypedValue& typed);

// A mass flow (lbm/s) from a mass or volume flow.
double programFlow(const TypedValue& typed, const Units& units, double density);
// A pressure (psi) from a pressure or a head.
double programPressure(const TypedValue& typed, const Units& units, double density);
// An element's input in the program's units: a length or an area by its
// unit, a ratio, angle or coefficient as written.
double programInput(const TypedValue& typed, const Units& units, kirnov::InputQuantity quantity);
// The dimensions an element input of the quantity may be typed in.
std::initializer_list<Dimension> inputDimensions(kirnov::InputQuantity quantity);

// A flow in the report's units, a bare number exactly as given.
double shownFlow(const TypedValue& typed, const Units& units, double density);

}  // namespace kirnov::questions
