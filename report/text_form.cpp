// The text form: for each file the results table exactly as the results
// files hold it, or with --curve a table of flow and total drop, in the
// program's number formats. Lines end with LF; the tables of several files
// are separated by one empty line.
#include <string>
#include <vector>

#include "data/results_table.h"
#include "data/safe_text.h"
#include "model/ascii.h"
#include "model/format.h"
#include "report/forms.h"

namespace kirnov::report {

namespace {

// Seven significant digits: steps of a long curve stay apart.
constexpr int kCurveNumberWidth = 13;

std::string dateAndFileLine(const RunReport& run, const FileReport& report) {
  return dateLineNaming(run.dateLine, report.file);
}

// A unit as the table headings write it: "(LBM/S)", "(KPA)".
std::string heading(Units units, Quantity quantity) {
  std::string unit = unitText(units, quantity);
  return "(" + asciiUpper(unit) + ")";
}

std::string padded(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

std::vector<std::string> curveLines(const RunReport& run, const FileReport& report) {
  const Units units = run.request.units;
  std::vector<std::string> lines = {
      "********************************* SYSTEM CURVE *********************************",
      dateAndFileLine(run, report),
      "",
      "      FLOW RATE       TOTAL DROP",
      "      " + padded(heading(units, Quantity::massFlow), 16) +
          heading(units, Quantity::pressureDrop),
      "",
  };
  for (const CurvePoint& point : report.curve)
    lines.push_back("  " + formatScientific(point.shownFlow, kCurveNumberWidth) + "    " +
                    formatScientific(shownValue(units, Quantity::pressureDrop, point.totalDrop),
                                     kCurveNumberWidth));
  return lines;
}

// A tag or a file name may hold any byte; none reaches a terminal as a control.
std::vector<std::string> safeLines(std::vector<std::string> lines) {
  for (std::string& line : lines) line = safeText(line);
  return lines;
}

}  // namespace

std::vector<std::string> resultsFormLines(const RunReport& run, const FileReport& report) {
  return safeLines(resultsTableLines(report.system, dateAndFileLine(run, report)));
}

std::vector<std::string> textFormLines(const RunReport& run, const FileReport& report) {
  return run.request.curve ? safeLines(curveLines(run, report)) : resultsFormLines(run, report);
}

std::string textForm(const RunReport& run) {
  std::string out;
  for (std::size_t i = 0; i < run.files.size(); ++i) {
    if (i > 0) out += '\n';
    for (const std::string& line : textFormLines(run, run.files[i])) out += line + '\n';
  }
  return out;
}

}  // namespace kirnov::report
