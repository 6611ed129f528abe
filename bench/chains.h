// The two full chains the calculation benchmarks run: 40 elements of the
// yardstick's kinds in turn, and 40 pipe sections with wall friction.
#pragma once

#include <cmath>
#include <cstddef>
#include <iterator>

#include "bare_pass.h"
#include "calculation/kinds.h"
#include "calculation/pass.h"
#include "model/model.h"

namespace kirnov::bench {

// Water at 1 lbm/s and 100 psia with no elements yet.
inline SystemModel waterAtOnePound() {
  SystemModel system;
  system.viscosity = 5.6e-5;
  system.density = 0.0361;
  system.massFlow = 1;
  system.inletPressure = 100;
  system.elementCount = kMaxElements;
  return system;
}

// One element of each of the yardstick's kinds in turn (kBareKinds), in
// half-inch sections: the element of position i (from 0) is of its kind
// i modulo their count. Every input field is filled, so that each kind finds
// its own; the filter uses the mass-flow equation and the valve the
// volume-flow one.
inline SystemModel mixedChain40() {
  SystemModel system = waterAtOnePound();
  for (std::size_t i = 1; i <= kMaxElements; ++i) {
    Element& e = system.elements[i];
    e.kindLetter = kBareKinds[(i - 1) % (std::size(kBareKinds) - 1)];
    e.roughness = 0.0018;
    e.perimeter = 1.5707963;
    e.length = 100;
    e.diameter = 0.5;
    e.bendAngle = 45;
    e.bendRadius = 2;
    e.expansionRatio = 0.5;
    e.contractionRatio = 0.5;
    e.edgeRatio = 0.1;
    e.filterEquation = 'A';
    e.filterCdA = 0.25;
    e.valveEquation = 'B';
    e.valveCv = 2;
    e.orificeDiameter = 0.25;
    e.pipeDiameter = 0.5;
    e.exitDiameter = 0.7;
    e.coneLength = 2;
    e.userK = 1;
  }
  return system;
}

// 40 turbulent pipe sections of 1 in and 100 in each, the worked case of the
// wall-friction element (6.65 psi in all at 1 lbm/s), computed at 1 lbm/s as
// the review menu finds them. The roughness and the length can be changed.
inline SystemModel pipeChain40(double roughness = 0.0018, double length = 100) {
  SystemModel system = waterAtOnePound();
  system.inletPressure = 1000;
  for (std::size_t i = 1; i <= kMaxElements; ++i) {
    Element& e = system.elements[i];
    e.kindLetter = 'A';
    e.tag = "W. FRIC.";
    e.roughness = roughness;
    e.perimeter = 3.141592654;
    e.length = length;
    e.diameter = 1;
  }
  calculationPass(system);
  return system;
}

// The bare chain of the same inputs, for the yardstick.
inline BareChain bareChainOf(const SystemModel& system) {
  BareChain chain{};
  chain.viscosity = system.viscosity;
  chain.density = system.density;
  chain.massFlow = system.massFlow;
  chain.inletPressure = system.inletPressure;
  chain.count = system.elementCount;
  for (int i = 0; i < chain.count; ++i) {
    const Element& e = system.elements[static_cast<std::size_t>(i + 1)];
    chain.inputs[i] = {
        e.kindLetter,     e.roughness,       e.perimeter,      e.length,           e.diameter,
        e.bendAngle,      e.bendRadius,      e.expansionRatio, e.contractionRatio, e.edgeRatio,
        e.filterEquation, e.filterCdA,       e.filterCv,       e.valveEquation,    e.valveCdA,
        e.valveCv,        e.orificeDiameter, e.pipeDiameter,   e.exitDiameter,     e.coneLength,
        e.userK};
  }
  return chain;
}

inline bool sameTo12Digits(double a, double b) {
  return std::fabs(a - b) <= 5e-13 * std::fmax(std::fabs(a), std::fabs(b));
}

}  // namespace kirnov::bench
