// The forms of a report, each written whole into a string from the run's
// data: text (the program's own results table, LF line ends), CSV (RFC
// 4180, CR LF records) and JSON (one document). Numbers of CSV and JSON are
// at full precision in the report's units.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "report/report_data.h"
#include "report/units.h"

namespace kirnov::report {

std::string textForm(const RunReport& run);
// The text form's lines of one file, without line ends: its results table,
// or with --curve its table of flow and total drop.
std::vector<std::string> textFormLines(const RunReport& run, const FileReport& report);
// The results table of one file as the text form gives it without --curve.
std::vector<std::string> resultsFormLines(const RunReport& run, const FileReport& report);
std::string csvForm(const RunReport& run);
std::string jsonForm(const RunReport& run);

// "diameter_in", "reynolds", "drop_kpa", ...
std::string columnKey(const ElementColumn& column, Units units);
// A value in the report's units.
std::optional<double> shownFigure(const ElementColumn& column, const ElementFigures& figures,
                                  Units units);

}  // namespace kirnov::report
