// The "ANALYSIS RESULTS" table: a header with the date, the fluid data and
// the totals, then one row per element. The same lines go to the screen after
// every calculation and to one results file per name of the save list at the
// end, so the table is built once, as text, and written to either.
#include <cmath>
#include <string>
#include <vector>

#include "calc/pass.h"
#include "core/console.h"
#include "core/driver.h"
#include "core/format.h"
#include "core/model.h"
#include "files/files.h"
#include "files/text_file.h"

namespace kirnov {

namespace {

// One element's row. The pieces follow each other with fixed separators: a
// value wider than its field moves the rest of the row right instead of
// being cut.
std::string resultsRow() {
  const Element& e = model.current();
  std::string row = formatInteger(model.elemIndex, 2);
  row += "   " + formatFixed(e.diameter, 5, 3);
  row += "  " + formatFixed(e.length, 5, 1);
  row += " " + formatFixed(e.area, 7, 4);
  row += " " + formatFixed(e.velocity, 6, 1);
  row += "  " + formatScientific(e.reynolds, 8);
  row += " " + formatFixed(e.drop, 6, 2);
  row += "  " + formatFixed(e.pressure, 6, 1);
  row += "  " + e.elemTag;
  row += " " + e.elemNote;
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

// The line under the table for elements whose inputs gave no finite drop
// (every total and pressure after them is undefined too); none when every
// element was computed.
std::string undefinedDropLine() {
  std::vector<int> undefined;
  for (model.elemIndex = 1; model.elemIndex <= model.elementCount; ++model.elemIndex)
    if (!std::isfinite(model.current().drop)) undefined.push_back(model.elemIndex);
  if (undefined.empty()) return {};
  return std::string("  ") + kUndefinedText + ": NO PRESSURE DROP FOR EL# " +
         numberRuns(undefined) + " (INPUTS OUT OF RANGE)";
}

// Lines 1 to 9 and the rows; the file's date line names the file.
std::vector<std::string> resultsLines(const std::string* fileName) {
  std::string dateLine =
      "  DATE: " + driver.monthText + "/" + driver.dayText + "/" + driver.yearText;
  if (fileName) dateLine += "                   FILE NAME = " + *fileName;
  std::vector<std::string> lines = {
      "******************************* ANALYSIS RESULTS ******************************",
      dateLine,
      "  FLOW RATE = " + formatScientific(model.massFlow, 9) + " LBM/S" +
          "      DENSITY = " + formatScientific(model.density, 9) + " LBM/IN^3",
      "  VISCOSITY = " + formatScientific(model.viscosity, 9) + " LBM/IN/S" +
          "   INLET PRESSURE = " + formatScientific(model.inletPressure, 10) + " LBM/IN^2",
      "  TOTAL PRESSURE DROP = " + formatScientific(model.totalDrop, 10) + " LBM/IN^2",
      "",
      "EL#  D      L     A       V       Re NUM   DP      P      EL TYPE  LOSS COEF",
      "     (IN)   (IN)  (IN^2)  (IN/S)           (PSID)  (PSIA)  ",
      "",
  };
  for (model.elemIndex = 1; model.elemIndex <= model.elementCount; ++model.elemIndex)
    lines.push_back(resultsRow());
  if (std::string note = undefinedDropLine(); !note.empty()) lines.push_back(note);
  return lines;
}

}  // namespace

void showResults() {
  clearScreen();
  pressureProfile();
  for (const std::string& line : resultsLines(nullptr)) {
    writeText(line);
    writeLineEnd();
  }
  // The rerun question takes line 24. A table that reaches it moves up one
  // more line, so that the question hides none of its rows.
  if (cursorLine() == kScreenLines) writeLineEnd();
}

void writeResultsFiles() {
  // Both files name the last entry of the save list: the unique name when
  // one was given, otherwise LAST.
  const std::string namedFile =
      model.configName[static_cast<std::size_t>(model.saveCount)] + ".PDD";
  for (std::size_t i = 1; i <= static_cast<std::size_t>(model.saveCount); ++i) {
    TextFileOutput file(model.configName[i] + ".PDD");
    clearScreen();
    pressureProfile();
    file.commit(resultsLines(&namedFile));
  }
}

}  // namespace kirnov
