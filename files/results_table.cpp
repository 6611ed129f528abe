// The "ANALYSIS RESULTS" table: a header with the date, the fluid data and
// the totals, then one row per element. The same lines go to the screen after
// every calculation and to the results files at the end, so the table is
// built once, as text.
#include "files/results_table.h"

#include <cmath>
#include <utility>

#include "calc/kinds.h"
#include "core/format.h"

namespace kirnov {

namespace {

// One element's row. The pieces follow each other with fixed separators: a
// value wider than its field moves the rest of the row right instead of
// being cut.
std::string resultsRow(int number, const Element& e) {
  std::string row = formatInteger(number, 2);
  row += "   " + formatFixed(e.diameter, 5, 3);
  row += "  " + formatFixed(e.length, 5, 1);
  row += " " + formatFixed(e.area, 7, 4);
  row += " " + formatFixed(e.velocity, 6, 1);
  row += "  " + formatScientific(e.reynolds, 8);
  row += " " + formatFixed(e.drop, 6, 2);
  row += "  " + formatFixed(e.pressure, 6, 1);
  row += "  " + e.elemTag;
  row += " " + lossNote(e);
  return row;
}

// Element numbers as a short list, runs written as first-last: "2, 5-7".
std::string numberRuns(const std::vector<int>& numbers) {
  std::string text;
  for (std::size_t i = 0; i < numbers.size();) {
    std::size_t last = i;
    while (last + 1 < numbers.size() && numbers[last + 1] == numbers[last] + 1) ++last;
    if (!text.empty()) text += ", ";
    text += std::to_string(numbers[i]);
    if (last > i) text += "-" + std::to_string(numbers[last]);
    i = last + 1;
  }
  return text;
}

int chainLength(const SystemModel& system) {
  return system.elementCount < kMaxElements ? system.elementCount : kMaxElements;
}

const Element& elementOf(const SystemModel& system, int number) {
  return system.elements[static_cast<std::size_t>(number)];
}

// The line under the table for elements whose inputs gave no finite drop
// (every total and pressure after them is undefined too); none when every
// element was computed.
std::string undefinedDropLine(const SystemModel& system) {
  std::vector<int> undefined;
  for (int i = 1; i <= chainLength(system); ++i)
    if (!std::isfinite(elementOf(system, i).drop)) undefined.push_back(i);
  if (undefined.empty()) return {};
  return std::string("  ") + kUndefinedText + ": NO PRESSURE DROP FOR EL# " +
         numberRuns(undefined) + " (INPUTS OUT OF RANGE)";
}

// The line under the table for a chain that the flow cannot pass: the
// static pressure behind an element at 0 psia or below is no state a fluid
// can be in, so the drops behind it describe nothing real. The numbers are
// kept as computed; the line names the first such element. None when every
// pressure is above 0 (or undefined, which the line above reports).
std::string pressureGoneLine(const SystemModel& system) {
  for (int i = 1; i <= chainLength(system); ++i)
    if (elementOf(system, i).pressure <= 0)
      return "  P <= 0 PSIA BEHIND EL# " + std::to_string(i) +
             ": FLOW CANNOT PASS THE CHAIN AT THIS INLET PRESSURE";
  return {};
}

}  // namespace

std::string resultsDateLine(std::string_view month, std::string_view day, std::string_view year) {
  std::string line = "  DATE: ";
  line.append(month).append("/").append(day).append("/").append(year);
  return line;
}

std::string lossNote(const Element& element) {
  const ElementKind* kind = findKind(element.elemType);
  if (kind == nullptr) return {};
  const NoteFormat format = noteFormat(*kind, element);
  return format.prefix + formatFixed(element.lossValue, format.width, format.decimals);
}

std::vector<std::string> resultsTableLines(const SystemModel& system, const std::string& dateLine) {
  std::vector<std::string> lines = {
      "******************************* ANALYSIS RESULTS ******************************",
      dateLine,
      "  FLOW RATE = " + formatScientific(system.massFlow, 9) + " LBM/S" +
          "      DENSITY = " + formatScientific(system.density, 9) + " LBM/IN^3",
      "  VISCOSITY = " + formatScientific(system.viscosity, 9) + " LBM/IN/S" +
          "   INLET PRESSURE = " + formatScientific(system.inletPressure, 10) + " LBM/IN^2",
      "  TOTAL PRESSURE DROP = " + formatScientific(system.totalDrop, 10) + " LBM/IN^2",
      "",
      "EL#  D      L     A       V       Re NUM   DP      P      EL TYPE  LOSS COEF",
      "     (IN)   (IN)  (IN^2)  (IN/S)           (PSID)  (PSIA)  ",
      "",
  };
  for (int i = 1; i <= chainLength(system); ++i)
    lines.push_back(resultsRow(i, elementOf(system, i)));
  for (std::string note : {undefinedDropLine(system), pressureGoneLine(system)})
    if (!note.empty()) lines.push_back(std::move(note));
  return lines;
}

}  // namespace kirnov
