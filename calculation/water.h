// Liquid water from the international formulations for water and steam,
// each in the units of its own publication (K, Pa, kg/m^3, Pa s): the
// industrial formulation of 1997 for the density of the compressed liquid
// (its region 1) and for the saturation pressure (its saturation equation),
// and the 2008 formulation for the viscosity. Pure functions of numbers.
#pragma once

namespace kirnov {

// The temperatures the program takes water at: from the ice point to the
// boiling point at one standard atmosphere, 0 to 100 C (32 to 212 F).
inline constexpr double kWaterLowestKelvin = 273.15;
inline constexpr double kWaterHighestKelvin = 373.15;

// The highest pressure of the formulation's liquid region, Pa. Above it
// the equation is carried past the data it was fitted to, and soon gives
// nothing like water: at 20 C its density falls below 0 near 690 MPa.
inline constexpr double kWaterHighestPascal = 100e6;

// Density of the liquid at a temperature and an absolute pressure, kg/m^3.
// Below the saturation pressure the liquid is metastable; the equation
// still holds a little way into that state, and the caller warns of it.
double waterLiquidDensity(double kelvin, double pascal);
// The vapour pressure of water at a temperature, Pa.
double waterSaturationPressure(double kelvin);
// Viscosity of water at a temperature and a density, Pa s; the critical
// enhancement of the formulation is 1 for the liquid at these temperatures.
double waterViscosity(double kelvin, double density);

// The three at once: the liquid at the temperature and pressure.
struct WaterState {
  double density = 0;         // kg/m^3
  double viscosity = 0;       // Pa s
  double vapourPressure = 0;  // Pa
};
WaterState liquidWater(double kelvin, double pascal);

}  // namespace kirnov
