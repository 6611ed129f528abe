// The engineer's questions of a run, answered for one file's report: the
// named fluid, the pump's operating point, the size of one input and the
// sweep of one input, with the warnings each leaves.
#pragma once

#include <optional>

#include "report/report_data.h"

namespace kirnov::report {

// Sets the fluid's viscosity and density at the file's inlet pressure.
void applyFluid(FileReport& report, const NamedFluid& fluid, Units units);
// The size of the target field for the allowed drop; the report's system
// at the value found.
void answerSize(FileReport& report, const FieldTarget& target, double allowedDrop);
// The pump's operating point; the report's system at its flow.
void answerPump(FileReport& report, const ReportRequest& request);
void answerSweep(FileReport& report, const SweepRequest& sweep, Units units,
                 const std::optional<double>& allowedDrop);

// The first element behind which the named fluid's static pressure is at or
// below its vapour pressure.
void warnOfCavitation(FileReport& report, Units units);
void warnOfQuestions(FileReport& report, Units units);

// A field's value in the report's units, with its unit words.
std::string fieldValueText(const FieldReport& field, Units units, double programValue);
// The target's field as the kinds that have its key describe it (they
// agree), whatever a file's element N is.
FieldReport targetField(const FieldTarget& target);

// A field's value in the report's units, as a number.
double shownFieldValue(const FieldReport& field, Units units, double programValue);

// What the summary of several files shows of one.
struct SummaryFigures {
  double lowestPressure = 0;  // psia; the inlet's when the chain is empty, NaN when undefined
};
SummaryFigures summaryFigures(const FileReport& report);

// A field's column name: "orifice_diameter_in", "user_k".
std::string fieldKey(const FieldReport& field, Units units);

}  // namespace kirnov::report
