#pragma once

namespace kirnov {

// Computes every element in the mode recalcOnly has, then sums totalDrop.
void calculationPass();
// totalDrop := the sum of the drops of elements 1..elementCount, in order.
void sumTotalDrop();
// Static pressure behind every element, as a running difference from the inlet.
void pressureProfile();

}  // namespace kirnov
