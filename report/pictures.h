// The pictures of a run and its page, each written whole into a string: the
// run's figures mapped onto the drawing code's plain inputs, in the report's
// units. The SVG pictures show the run's one file; the page has a section
// for every file.
#pragma once

#include <string>

#include "questions/file_report.h"

namespace kirnov::report {

// The report writes the questions' figures in its forms.
using namespace kirnov::questions;

std::string profileSvgForm(const RunReport& run);
std::string curveSvgForm(const RunReport& run);
std::string htmlForm(const RunReport& run);
std::string sweepSvgForm(const RunReport& run);
// The page's section of one file of the run, alone.
std::string htmlSectionForm(const RunReport& run, const FileReport& report);

}  // namespace kirnov::report
