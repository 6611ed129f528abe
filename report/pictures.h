// The pictures of a run and its page, each written whole into a string: the
// run's figures mapped onto the drawing code's plain inputs, in the report's
// units. The SVG pictures show the run's one file; the page has a section
// for every file.
#pragma once

#include <string>

#include "report/report_data.h"

namespace kirnov::report {

// Points of the curve picture when the run asks for no curve of its own:
// from a quarter to twice the flow the file is reported at.
inline constexpr int kPictureCurvePoints = 200;

std::string profileSvgForm(const RunReport& run);
std::string curveSvgForm(const RunReport& run);
std::string htmlForm(const RunReport& run);
std::string sweepSvgForm(const RunReport& run);

}  // namespace kirnov::report
