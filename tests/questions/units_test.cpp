// A report's units of quantity=unit pairs: each figure goes out in its
// pair's unit and a value given in it comes back to the program's unit, a
// volume flow and a head through the density of the file, a gauge pressure
// against the report's atmosphere.
#include "questions/units.h"

#include <gtest/gtest.h>

#include <string>

namespace kirnov::questions {
namespace {

Units unitsOf(const std::string& text, double density, double atmosphere = kStandardAtmosphere) {
  Units units;
  units.atmosphere = atmosphere;
  const auto fault = readUnits(text, units);
  EXPECT_FALSE(fault.has_value()) << text << ": " << fault.value_or("");
  return units.at(density);
}

TEST(AnswerUnits, EachPairShowsAndTakesBackItsUnit) {
  // Water near 60 F, lbm/in^3.
  constexpr double kDensity = 0.0361;
  struct Case {
    const char* pairs;
    Quantity quantity;
    double programValue;
    double shown;  // by the definitions, computed apart from the unit table
    const char* key;
    const char* text;
  };
  const Case cases[] = {
      {"flow=gal/min", Quantity::massFlow, 2.0, 2.0 / kDensity * 60 / 231, "gal_min", "gal/min"},
      {"flow=kg/s", Quantity::massFlow, 2.0, 2.0 * 0.45359237, "kg_s", "kg/s"},
      {"drop=ft", Quantity::pressureDrop, 5.0, 5.0 / kDensity / 12, "ft", "ft"},
      {"drop=kPa", Quantity::pressureDrop, 5.0, 5.0 * 4.4482216152605 / 0.0254 / 0.0254 / 1000,
       "kpa", "kPa"},
      {"pressure=psig", Quantity::pressure, 100.0, 100.0 - 14.695949, "psig", "psig"},
      {"pressure=psia", Quantity::pressure, 100.0, 100.0, "psia", "psia"},
      {"pressure=kPag", Quantity::pressure, 100.0,
       (100.0 - 14.695949) * 4.4482216152605 / 0.0254 / 0.0254 / 1000, "kpag", "kPag"},
      {"length=mm", Quantity::length, 2.0, 50.8, "mm", "mm"},
      {"velocity=m/s", Quantity::velocity, 100.0, 2.54, "m_s", "m/s"},
      {"density=kg/m3", Quantity::density, kDensity,
       kDensity * 0.45359237 / 0.0254 / 0.0254 / 0.0254, "kg_m3", "kg/m3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pairs);
    const Units units = unitsOf(c.pairs, kDensity);
    const double shown = shownValue(units, c.quantity, c.programValue);
    EXPECT_NEAR(shown, c.shown, 1e-13 * c.shown);
    EXPECT_NEAR(programValue(units, c.quantity, shown), c.programValue, 1e-13 * c.programValue);
    EXPECT_EQ(unitKey(units, c.quantity), c.key);
    EXPECT_EQ(unitText(units, c.quantity), c.text);
    // What the pairs leave out stays in the program's units.
    const Quantity other = c.quantity == Quantity::length ? Quantity::area : Quantity::length;
    EXPECT_EQ(shownValue(units, other, 3.0), 3.0);
    EXPECT_EQ(unitText(units, other), unitText(Units::us, other));
  }
}

TEST(AnswerUnits, AGaugePressureStandsOnTheReportsAtmosphere) {
  const Units units = unitsOf("pressure=psig", 0.0361, 14.7);
  EXPECT_DOUBLE_EQ(shownValue(units, Quantity::pressure, 100), 85.3);
  EXPECT_DOUBLE_EQ(programValue(units, Quantity::pressure, 0), 14.7);
  EXPECT_NE(atmosphereWords(units).find("14.7 psia"), std::string::npos);
  // A drop is a difference: the atmosphere does not enter it.
  EXPECT_DOUBLE_EQ(shownValue(units, Quantity::pressureDrop, 5), 5);
  EXPECT_TRUE(atmosphereWords(unitsOf("pressure=kPa", 0.0361)).empty());
}

TEST(AnswerUnits, AVolumeFlowIsNamedOneInItsKeys) {
  const Units volume = unitsOf("flow=L/s", 0.0361);
  EXPECT_EQ(keyOf("mass_flow", volume, Quantity::massFlow), "volume_flow_l_s");
  EXPECT_EQ(keyOf("pump_mass_flow", volume, Quantity::massFlow), "pump_volume_flow_l_s");
  EXPECT_EQ(keyOf("mass_flow", unitsOf("flow=kg/s", 0.0361), Quantity::massFlow), "mass_flow_kg_s");
  EXPECT_EQ(keyOf("mass_flow", Units::si, Quantity::massFlow), "mass_flow_kg_s");
}

TEST(AnswerUnits, UsAndSiAreTheSystemsAndPairsAreNeither) {
  Units units;
  ASSERT_FALSE(readUnits("si", units).has_value());
  EXPECT_TRUE(units == Units::si);
  EXPECT_FALSE(units.hasPairs());
  ASSERT_FALSE(readUnits("temperature=C", units).has_value());
  EXPECT_TRUE(units.hasPairs());
  EXPECT_FALSE(units == Units::us);
  EXPECT_STREQ(temperatureUnit(units).symbol, "C");
  EXPECT_EQ(temperatureKey(Units::us), "f");
}

}  // namespace
}  // namespace kirnov::questions
