// CSV by RFC 4180: one header row, records ended with CR LF, a field quoted
// when it holds a comma, a double quote, CR or LF, and a double quote inside
// a quoted field doubled. Text cells never start a spreadsheet formula.
#include <cmath>
#include <string_view>

#include "data/safe_text.h"
#include "report/forms.h"
#include "report/number_text.h"

namespace kirnov::report {

namespace {

std::string field(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

// A text cell that a spreadsheet would take for a formula (one that begins
// with "=", "+", "-", "@", a tab or a carriage return) begins with "'"
// instead, which spreadsheets take as the mark of text and do not show.
// Standard input's name, "-" alone, is no formula and stays.
std::string textField(std::string_view text) {
  const bool formulaLike =
      !text.empty() && text != "-" &&
      std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
  return field(formulaLike ? "'" + std::string(text) : std::string(text));
}

// A number, or an empty field where it is undefined or beyond the doubles.
std::string field(const std::optional<double>& value) {
  return value && std::isfinite(*value) ? shortestText(*value) : std::string();
}

void addRecord(std::string& out, const std::vector<std::string>& fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += ',';
    out += fields[i];
  }
  out += "\r\n";
}

void addElementRows(std::string& out, const RunReport& run) {
  const Units units = run.request.units;
  std::vector<std::string> header = {"file", "element", "kind", "tag"};
  for (const ElementColumn& column : elementColumns()) header.push_back(columnKey(column, units));
  addRecord(out, header);
  for (const FileReport& report : run.files) {
    const std::string file = textField(safeText(report.file));
    for (const ElementFigures& figures : elementFigures(report.system)) {
      std::vector<std::string> record = {file, std::to_string(figures.number),
                                         std::string(1, figures.kind), textField(figures.tag)};
      for (const ElementColumn& column : elementColumns())
        record.push_back(field(shownFigure(column, figures, units)));
      addRecord(out, record);
    }
  }
}

void addCurveRows(std::string& out, const RunReport& run) {
  const Units units = run.request.units;
  addRecord(out, {"file", keyOf("mass_flow", units, Quantity::massFlow),
                  keyOf("total_drop", units, Quantity::pressureDrop)});
  for (const FileReport& report : run.files) {
    const std::string file = textField(safeText(report.file));
    for (const CurvePoint& point : report.curve) {
      std::optional<double> drop;
      if (std::isfinite(point.totalDrop))
        drop = shownValue(units, Quantity::pressureDrop, point.totalDrop);
      addRecord(out, {file, shortestText(point.shownFlow), field(drop)});
    }
  }
}

}  // namespace

std::string csvForm(const RunReport& run) {
  std::string out;
  if (run.request.curve) {
    addCurveRows(out, run);
  } else {
    addElementRows(out, run);
  }
  return out;
}

}  // namespace kirnov::report
