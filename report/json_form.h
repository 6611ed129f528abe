// The JSON form's object of one file as data, for a program that takes the
// figures without parsing the text (the Python package's results).
#pragma once

#include <nlohmann/json.hpp>

#include "report/report_data.h"
#include "report/request.h"

namespace kirnov::report {

using JsonObject = nlohmann::ordered_json;

// The object that the JSON form writes for the file, key for key in the
// form's order; a number that is not finite is null.
JsonObject jsonFileObject(const FileReport& report, const ReportRequest& request);

}  // namespace kirnov::report
