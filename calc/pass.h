#pragma once

namespace kirnov {

// Computes every element in the mode recalcOnly has, then sums totalDrop.
void calculationPass();
// Static pressure behind every element, as a running difference from the inlet.
void pressureProfile();

}  // namespace kirnov
