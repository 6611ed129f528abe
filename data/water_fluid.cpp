#include "data/water_fluid.h"

#include "calculation/water.h"
#include "data/unit_table.h"

namespace kirnov {

namespace {

double pascalOf(double pressurePsia) {
  return fromProgramUnits(unitOf("kPa", Dimension::pressure), pressurePsia) * 1000;
}

}  // namespace

bool waterFormulationHolds(double pressurePsia) {
  const double pascal = pascalOf(pressurePsia);
  return pascal > 0 && pascal <= kWaterHighestPascal;
}

double waterHighestPsia() {
  return toProgramUnits(unitOf("kPa", Dimension::pressure), kWaterHighestPascal / 1000);
}

FluidProperties waterProperties(double kelvin, double pressurePsia) {
  const double pascal = pascalOf(pressurePsia);
  const WaterState water = liquidWater(kelvin, pascal);
  FluidProperties properties;
  properties.viscosity = toProgramUnits(unitOf("Pa s", Dimension::viscosity), water.viscosity);
  properties.density = toProgramUnits(unitOf("kg/m3", Dimension::density), water.density);
  properties.vapourPressure =
      toProgramUnits(unitOf("kPa", Dimension::pressure), water.vapourPressure / 1000);
  return properties;
}

}  // namespace kirnov
