// The JSON form (one document), numbers at full precision in the report's
// units, and its object of one file as data, for a program that takes the
// figures without parsing the text (the Python package's results).
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "questions/file_report.h"
#include "questions/request.h"

namespace kirnov::report {

// The report writes the questions' figures in its forms.
using namespace kirnov::questions;

using JsonObject = nlohmann::ordered_json;

// The object that the JSON form writes for the file, key for key in the
// form's order; a number that is not finite is null.
JsonObject jsonFileObject(const FileReport& report, const ReportRequest& request);

std::string jsonForm(const RunReport& run);

}  // namespace kirnov::report
