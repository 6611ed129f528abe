// Axis ranges and tick marks at 1, 2 or 5 times a power of ten, and the
// short number texts of plot labels.
#pragma once

#include <string>
#include <vector>

namespace kirnov {

struct AxisScale {
  double low = 0;  // the ends of the axis
  double high = 1;
  double step = 1;  // the distance between ticks
  std::vector<double> ticks;
};

// An axis over the values low..high with about `ticks` intervals. Expanded:
// the ends move out to the nearest ticks. Otherwise the ends stay where they
// are and the ticks lie between them. A range of one value (or of values
// that differ only in their last digits) is widened about it; ends that are
// not finite, or whose difference is not, give the axis 0..1.
AxisScale expandedAxis(double low, double high, int ticks);
AxisScale fixedAxis(double low, double high, int ticks);

// A tick's text with as many decimals as the step needs ("98.4", "0.25",
// "100"), in scientific form when fixed decimals would be too long.
std::string tickText(double value, double step);

// A value with `digits` significant digits for a label: "1.06", "0.00421",
// "12.5", "100"; scientific beyond 1e6 and below 1e-4.
std::string labelNumber(double value, int digits = 3);

}  // namespace kirnov
