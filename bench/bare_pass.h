// The yardstick of the calculation benchmarks: the formulas of the element
// kinds written out as plain arithmetic over plain arrays, with none of the
// program's structure (no kind table, no element records, no result
// objects). It stores the same derived values as the program's pass, in the
// same order of evaluation.
#pragma once

namespace kirnov::bench {

inline constexpr int kBareMostElements = 40;

// The kinds the yardstick writes out, by their letters. A kind added to the
// kind table later need not be written here: the benchmarks' mixed chain
// is a fixed mix of these, and the program's pass is timed on the same.
inline constexpr char kBareKinds[] = "ABCDEFGHIJK";

// The inputs of one element, for whichever kind it is.
struct BareInputs {
  char kind;  // the kind's letter, upper case
  double roughness, perimeter, length, diameter;
  double bendAngle, bendRadius, expansionRatio, contractionRatio, edgeRatio;
  char filterEquation;
  double filterCdA, filterCv;
  char valveEquation;
  double valveCdA, valveCv;
  double orificeDiameter, pipeDiameter, exitDiameter, coneLength, userK;
};

// The derived values of one element.
struct BareResults {
  double diameter, length, area, velocity, reynolds, friction, kindCoefficient, drop;
  double dropInDynamicPressures, pressure;
};

struct BareChain {
  double viscosity, density, massFlow, inletPressure;
  int count;
  BareInputs inputs[kBareMostElements];
  BareResults results[kBareMostElements];
  double totalDrop;
};

// Every element computed, the drops added up into totalDrop and the
// pressure behind each element, as the program's pass does. A letter of none
// of the yardstick's kinds computes nothing: its drop is undefined.
void barePass(BareChain& chain);

// The flow-rate search written out: from the chain as last computed, the
// mass flow for the allowed drop; the passes it ran (at most 200), or -1 when
// no flow meets it.
int bareFlowSearch(BareChain& chain, double allowedDrop);

}  // namespace kirnov::bench
