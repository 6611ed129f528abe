// A number typed on the screens with a unit: converted to the field's unit
// when the unit is of the field's quantity (or turns into it through the
// density), refused when it is of another quantity, and any other word
// behind the number read as it always was.
#include "screens/field_units.h"

#include <gtest/gtest.h>

#include "model/reader.h"

namespace kirnov {
namespace {

struct FieldCase {
  const char* line;
  FieldQuantity quantity;
  double density;  // the system's, lbm/in^3
  ReadStatus status;
  double value;
};

TEST(FieldUnits, ConvertsTheFieldsUnitsAndRefusesOthers) {
  const FieldQuantity length = fieldQuantity(InputQuantity::length);
  const FieldQuantity ratio = fieldQuantity(InputQuantity::ratio);
  const double cP = 0.45359237 / 0.0254 * 1000;  // per lbm/(in s)
  const FieldCase cases[] = {
      {"1 cP", kViscosityField, 0, ReadStatus::ok, 1 / cP},
      {"1cP", kViscosityField, 0, ReadStatus::ok, 1 / cP},
      {"5.6E-5", kViscosityField, 0, ReadStatus::ok, 5.6e-5},
      {"1 ft", kViscosityField, 0, ReadStatus::invalidNumber, 0},
      {"1ft", kViscosityField, 0, ReadStatus::invalidNumber, 0},
      // cSt through the density; none yet, none taken.
      {"1.2 cSt", kViscosityField, 0.0361, ReadStatus::ok, 1.2 / 645.16 * 0.0361},
      {"1.2 cSt", kViscosityField, 0, ReadStatus::invalidNumber, 0},
      {"52.5 mm", length, 0, ReadStatus::ok, 52.5 / 25.4},
      {"100ft", length, 0, ReadStatus::ok, 1200},
      {"2 inches", length, 0, ReadStatus::ok, 2},
      {"4.O26", length, 0, ReadStatus::invalidNumber, 0},
      {"1.5x", length, 0, ReadStatus::invalidNumber, 0},
      {"1e999 mm", length, 0, ReadStatus::invalidNumber, 0},
      {"0.5 in", ratio, 0, ReadStatus::invalidNumber, 0},
      {"0.5 of it", ratio, 0, ReadStatus::ok, 0.5},
      {"50 gpm", kMassFlowField, 0.0361, ReadStatus::ok, 50 * 231.0 / 60 * 0.0361},
      {"0 psig", kInletPressureField, 0, ReadStatus::ok, kStandardAtmospherePsia},
      {"10 ft", kInletPressureField, 0.0361, ReadStatus::invalidNumber, 0},
      {"11.5 ft", kPressureDropField, 0.0361, ReadStatus::ok, 11.5 * 12 * 0.0361},
      {"5 psia", kPressureDropField, 0.0361, ReadStatus::invalidNumber, 0},
      {"62.4 lb/ft3", kDensityField, 0, ReadStatus::ok, 62.4 / 1728},
  };
  for (const FieldCase& c : cases) {
    TextLineSource source(c.line);
    Reader reader(source);
    SystemModel system;
    system.density = c.density;
    double value = -1;
    EXPECT_EQ(readFieldNumber(reader, c.quantity, &system, value), c.status) << c.line;
    EXPECT_DOUBLE_EQ(value, c.value) << c.line;
  }
}

}  // namespace
}  // namespace kirnov
