// Water as a named fluid: its viscosity, density and vapour pressure in the
// program's units, at a temperature and at the inlet pressure of a file.
#pragma once

namespace kirnov {

struct FluidProperties {
  double viscosity = 0;       // lbm/(in s)
  double density = 0;         // lbm/in^3
  double vapourPressure = 0;  // psia
};

// Liquid water at the temperature (K, within the range of calc/water.h)
// and the absolute pressure (psia), where waterFormulationHolds.
FluidProperties waterProperties(double kelvin, double pressurePsia);

// Whether the formulation gives the liquid at an absolute pressure (psia):
// above 0 and up to its highest, waterHighestPsia. Below the vapour
// pressure the liquid it gives is metastable, which the caller warns of.
bool waterFormulationHolds(double pressurePsia);
double waterHighestPsia();

}  // namespace kirnov
