// A whole chain computed by the calculation library alone: the mixed water
// line of twelve elements of examples/MIXED.CFG, built here from the same
// inputs, with the values worked by hand for its scenario
// (tests/scenarios/worked_mixed.scn). This executable links no console.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calc/pass.h"
#include "core/model.h"

namespace kirnov {
namespace {

// Half a unit of the last digit of a number written as plain decimals.
void expectShown(double actual, const std::string& shown, const std::string& what) {
  const std::size_t point = shown.find('.');
  const int decimals = point == std::string::npos ? 0 : static_cast<int>(shown.size() - point - 1);
  EXPECT_NEAR(actual, std::stod(shown), 0.5 * std::pow(10.0, -decimals))
      << what << " should read " << shown;
}

// Water at 1 lbm/s and 100 psia through the twelve elements of the file, in
// its order, with its values.
SystemModel mixedWaterLine() {
  SystemModel s;
  s.viscosity = 5.6e-5;
  s.density = 0.0361;
  s.massFlow = 1;
  s.inletPressure = 100;
  s.elementCount = 12;
  auto& e = s.elements;
  e[1].elemType = 'F';
  e[1].edgeRatio = 0.04;
  e[1].diameter = 2;
  e[2].elemType = 'A';
  e[2].roughness = 0.0018;
  e[2].perimeter = 6.2832;
  e[2].length = 120;
  e[2].diameter = 2;
  e[3].elemType = 'C';
  e[3].roughness = 0.0018;
  e[3].bendRadius = 6;
  e[3].diameter = 2;
  e[4].elemType = 'G';
  e[4].filterEquation = 'B';
  e[4].filterCv = 12.5;
  e[5] = e[2];
  e[5].length = 48;
  e[6].elemType = 'E';
  e[6].diameter = 1;
  e[6].contractionRatio = 0.5;
  e[7].elemType = 'I';
  e[7].orificeDiameter = 0.6;
  e[7].pipeDiameter = 1;
  e[8].elemType = 'D';
  e[8].diameter = 1;
  e[8].expansionRatio = 0.5;
  e[9].elemType = 'J';
  e[9].diameter = 1;
  e[9].exitDiameter = 2;
  e[9].coneLength = 4;
  e[10].elemType = 'B';
  e[10].roughness = 0.0018;
  e[10].bendAngle = 45;
  e[10].diameter = 2;
  e[11].elemType = 'H';
  e[11].valveEquation = 'A';
  e[11].valveCdA = 2;
  e[12].elemType = 'K';
  e[12].userK = 0.5;
  e[12].diameter = 1.5;
  return s;
}

using RealField = double Element::*;

struct Worked {
  int element;
  RealField field;
  const char* name;
  const char* shown;
};

// The worked values of the scenario, with the digits it gives them.
const std::vector<Worked> kWorked = {
    {1, &Element::lossValue, "entrance K at R/D 0.04", "0.3132"},
    {2, &Element::reynolds, "Re in the 2-inch pipe", "11368.2"},
    {2, &Element::friction, "f in the 2-inch pipe", "0.031201"},
    {2, &Element::area, "area 2 x 6.2832 / 4", "3.1416"},
    {2, &Element::velocity, "velocity in the pipe", "8.8"},
    {3, &Element::lossValue, "bend K at radius 3 diameters", "0.1460"},
    {3, &Element::length, "bend length", "9.4"},
    {4, &Element::drop, "filter Cv 12.5", "0.33087"},
    {6, &Element::drop, "contraction at ratio 0.5", "0.021727"},
    {7, &Element::area, "orifice area", "0.2827"},
    {7, &Element::velocity, "orifice velocity", "98.0"},
    {7, &Element::drop, "orifice 0.6 in", "1.06210"},
    {8, &Element::drop, "expansion at ratio 0.5", "0.033398"},
    {9, &Element::lossValue, "cone of slope 0.125", "0.2598"},
    {10, &Element::lossValue, "miter 45 degrees, 14.94284 x 0.031201", "0.47"},
    {11, &Element::drop, "valve CdA 2", "0.008968"},
    {12, &Element::area, "nozzle area", "1.7671"},
    {12, &Element::velocity, "nozzle velocity", "15.7"},
    {12, &Element::drop, "nozzle K 0.5 on 1.5 in", "0.005744"},
};

TEST(WorkedChain, MixedWaterLineGivesItsWorkedValues) {
  SystemModel line = mixedWaterLine();
  calculationPass(line);
  for (const Worked& w : kWorked) {
    SCOPED_TRACE("element " + std::to_string(w.element));
    expectShown(line.elements[static_cast<std::size_t>(w.element)].*w.field, w.shown, w.name);
  }
  expectShown(line.totalDrop, "1.49081", "total drop");
  pressureProfile(line);
  expectShown(line.elements[12].pressure, "98.5", "pressure behind the last element");
}

// The elements do not depend on one another: a chain computed in reverse
// order gives every element the same values, and only the order of the
// additions in the total differs.
TEST(WorkedChain, ElementsDoNotDependOnTheirNeighbours) {
  SystemModel line = mixedWaterLine();
  SystemModel reversed = line;
  for (int i = 1; i <= 12; ++i)
    reversed.elements[static_cast<std::size_t>(i)] =
        line.elements[static_cast<std::size_t>(13 - i)];
  calculationPass(line);
  calculationPass(reversed);
  for (int i = 1; i <= 12; ++i) {
    const Element& forward = line.elements[static_cast<std::size_t>(i)];
    const Element& backward = reversed.elements[static_cast<std::size_t>(13 - i)];
    EXPECT_EQ(forward.drop, backward.drop) << i;
    EXPECT_EQ(forward.lossValue, backward.lossValue) << i;
  }
  EXPECT_NEAR(reversed.totalDrop, line.totalDrop, 1e-12);
}

}  // namespace
}  // namespace kirnov
