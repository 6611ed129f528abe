// The text form: the program's own results table of each file, LF line
// ends.
#pragma once

#include <string>
#include <vector>

#include "questions/file_report.h"

namespace kirnov::report {

// The report writes the questions' figures in its forms.
using namespace kirnov::questions;

std::string textForm(const RunReport& run);
// The text form's lines of one file, without line ends: its results table,
// or with --curve its table of flow and total drop.
std::vector<std::string> textFormLines(const RunReport& run, const FileReport& report);
// The results table of one file as the text form gives it without --curve.
std::vector<std::string> resultsFormLines(const RunReport& run, const FileReport& report);

}  // namespace kirnov::report
