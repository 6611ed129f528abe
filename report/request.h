// What a run asks of every file's report: the settings of the command line
// that change the figures.
#pragma once

#include <optional>

#include "report/units.h"

namespace kirnov::report {

// Fewest and most points of a system curve.
inline constexpr int kFewestCurvePoints = 2;
inline constexpr int kMostCurvePoints = 100000;

// A system curve: the total drop at `points` mass flows from `from` to
// `to`, evenly spaced, both ends included. Flows in the report's units.
struct CurveRequest {
  double from = 0;
  double to = 0;
  int points = 0;
};

struct ReportRequest {
  Units units = Units::us;
  std::optional<double> massFlow;  // compute at this flow, in the report's units
  std::optional<double> forDrop;   // find the flow of this total drop, in the report's units
  std::optional<CurveRequest> curve;
  // A picture of the system curve is drawn (--svg-curve, --html): without a
  // curve of the run's own, each file gets one for the picture alone.
  bool curvePicture = false;
};

}  // namespace kirnov::report
