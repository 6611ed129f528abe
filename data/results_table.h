// The "ANALYSIS RESULTS" table as text: the lines the screen shows and the
// results files keep. Console-free.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/model.h"

namespace kirnov {

// "  DATE: MM/DD/YY" from the two-character texts of the date.
std::string resultsDateLine(int year, int month, int day);
// The date line of today, by the local clock.
std::string todaysResultsDateLine();

// The loss-coefficient note of a computed element as the table shows it
// behind the tag: "f=0.02860", "EFF K=1.66", "K=0.57", "CV=1.0000",
// "CDA=0.2500", "CD=0.65", "K=0.50000". Empty for a letter that is no kind.
std::string lossNote(const Element& element);

// The lines of the table of a computed system whose pressure profile is
// done: the heading with the date line given (a results file appends its own
// name to it), one row per element, the line naming the elements without a
// drop when there are any, and the line naming the first element behind
// which the absolute pressure is 0 or below when there is one.
std::vector<std::string> resultsTableLines(const SystemModel& system, const std::string& dateLine);
// The notes under the rows: the undefined drops, the pressure gone, the
// results outside the ranges of their fits.
std::vector<std::string> resultsNoteLines(const SystemModel& system);
// The date line of a results file: the table's, then the file's name.
std::string dateLineNaming(std::string_view dateLine, std::string_view fileName);
// The table with its date line naming the file, as a results file keeps it.
std::vector<std::string> withFileNamed(std::vector<std::string> table, std::string_view fileName);
// The table of the system as the screen shows it: each row kept to one
// screen line however wide its values (the files keep the values as they are).
std::vector<std::string> screenTableLines(const SystemModel& system,
                                          std::vector<std::string> table);

}  // namespace kirnov
