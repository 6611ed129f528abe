// The CSV form (RFC 4180, CR LF records), numbers at full precision in the
// report's units.
#pragma once

#include <string>

#include "questions/file_report.h"

namespace kirnov::report {

// The report writes the questions' figures in its forms.
using namespace kirnov::questions;

std::string csvForm(const RunReport& run);

}  // namespace kirnov::report
