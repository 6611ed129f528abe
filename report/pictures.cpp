// The run's figures as the drawing code takes them: a pressure profile and a
// system curve per file, and the sections of the page with the inputs, the
// warnings and the results tables in the texts the other forms give them.
#include "report/pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "calculation/kinds.h"
#include "data/kind_records.h"
#include "data/safe_text.h"
#include "drawing/axis_ticks.h"
#include "drawing/html_report.h"
#include "drawing/svg_plot.h"
#include "report/forms.h"
#include "report/number_text.h"

#ifndef KIRNOV_VERSION
#define KIRNOV_VERSION "unknown"
#endif

namespace kirnov::report {

namespace {

// The element columns of a flow section: diameter, length, area, velocity
// and Reynolds number.
constexpr std::size_t kSectionColumns = 5;

const Element& elementOf(const SystemModel& system, int number) {
  return system.elements[static_cast<std::size_t>(number)];
}

// The unit words of the pictures. An SI pressure is marked absolute, as
// psia is, since the profile draws pressures and drops side by side.
PlotUnits plotUnits(Units units) {
  if (units == Units::si)
    return {"kPa abs", unitText(units, Quantity::pressureDrop),
            unitText(units, Quantity::massFlow)};
  return {unitText(units, Quantity::pressure), unitText(units, Quantity::pressureDrop),
          unitText(units, Quantity::massFlow)};
}

double shown(const RunReport& run, Quantity quantity, double programValue) {
  return shownValue(run.request.units, quantity, programValue);
}

// A number at full precision, as CSV and JSON write it; "undefined" where
// it is not finite.
std::string fullText(double value) {
  return std::isfinite(value) ? shortestText(value) : std::string("undefined");
}

std::string valueText(const RunReport& run, Quantity quantity, double programValue) {
  return fullText(shown(run, quantity, programValue)) + " " + unitText(run.request.units, quantity);
}

// An input as the file holds it, in the report's units. The file keeps six
// significant digits; a converted value keeps the digits of the exact
// conversion and not the binary noise of the product (102.2604 mm, not
// 102.26039999999999 mm for 4.026 in).
std::string inputValueText(const RunReport& run, Quantity quantity, double programValue) {
  const double value = shown(run, quantity, programValue);
  if (run.request.units == Units::us || !std::isfinite(value))
    return valueText(run, quantity, programValue);
  char text[40];
  std::snprintf(text, sizeof text, "%.12g", value);
  return shortestText(std::strtod(text, nullptr)) + " " + unitText(run.request.units, quantity);
}

// A number in a picture's words: four significant digits.
std::string pictureNumber(double value) { return labelNumber(value, 4); }

std::string shownFileName(const FileReport& report) { return safeText(report.file); }

bool warnedOf(const FileReport& report, int number) {
  return std::any_of(report.elementWarnings.begin(), report.elementWarnings.end(),
                     [number](const ElementWarning& w) { return w.element == number; });
}

std::vector<std::string> warningsOf(const FileReport& report, int number) {
  std::vector<std::string> texts;
  for (const ElementWarning& warning : report.elementWarnings)
    if (warning.element == number) texts.push_back(warning.text);
  return texts;
}

ProfilePlot profilePlot(const RunReport& run, const FileReport& report) {
  const SystemModel& system = report.system;
  ProfilePlot plot;
  plot.units = plotUnits(run.request.units);
  plot.title = "Pressure profile: " + shownFileName(report);
  plot.subtitle = "static pressure at a mass flow of " + pictureNumber(report.shownMassFlow) + " " +
                  plot.units.massFlow + "; total drop " +
                  pictureNumber(shown(run, Quantity::pressureDrop, system.totalDrop)) + " " +
                  plot.units.drop;
  plot.inletPressure = shown(run, Quantity::pressure, system.inletPressure);
  for (int number = 1; number <= system.elementCount; ++number) {
    const Element& element = elementOf(system, number);
    plot.elements.push_back({number, trimmedTag(element.elemTag),
                             shown(run, Quantity::pressureDrop, element.result.drop),
                             shown(run, Quantity::pressure, element.result.pressure),
                             warnedOf(report, number)});
  }
  return plot;
}

// The curve a picture draws: the run's own, or the one computed for the
// picture.
PictureCurve pictureCurve(const RunReport& run, const FileReport& report) {
  if (run.request.curve) return {run.request.curve, report.curve, report.jumps};
  return report.pictureCurve;
}

std::string curveSubtitle(const RunReport& run, const PictureCurve& curve, const PlotUnits& units) {
  if (!curve.range) return "no curve: the reported mass flow is not above 0";
  std::string words = "total drop at " + std::to_string(curve.range->points) + " mass flows from " +
                      pictureNumber(curve.range->from) + " to " + pictureNumber(curve.range->to) +
                      " " + units.massFlow;
  if (!run.request.curve) words += " (a quarter to twice the reported flow)";
  return words;
}

CurvePlot curvePlot(const RunReport& run, const FileReport& report) {
  const PictureCurve curve = pictureCurve(run, report);
  CurvePlot plot;
  plot.units = plotUnits(run.request.units);
  plot.title = "System curve: " + shownFileName(report);
  plot.subtitle = curveSubtitle(run, curve, plot.units);
  for (const CurvePoint& point : curve.points)
    plot.points.push_back({point.shownFlow, shown(run, Quantity::pressureDrop, point.totalDrop)});
  plot.operatingPoint =
      FlowPoint{report.shownMassFlow, shown(run, Quantity::pressureDrop, report.system.totalDrop)};
  for (std::size_t k = 0; k + 1 < plot.points.size(); ++k) {
    const FlowPoint& a = plot.points[k];
    const FlowPoint& b = plot.points[k + 1];
    if (b.massFlow > a.massFlow && b.totalDrop < a.totalDrop)
      plot.gains.emplace_back(a.massFlow, b.massFlow);
  }
  for (const FrictionJump& jump : curve.jumps)
    plot.jumps.push_back({curve.points[jump.lowerPoint].shownFlow,
                          curve.points[jump.lowerPoint + 1].shownFlow, jump.element,
                          trimmedTag(elementOf(report.system, jump.element).elemTag)});
  return plot;
}

// A kind's input field in the report's units, an angle in degrees.
std::string inputText(const RunReport& run, const InputField& field, double value) {
  if (const std::optional<Quantity> quantity = inputQuantity(field.quantity))
    return inputValueText(run, *quantity, value);
  if (field.quantity == InputQuantity::angle) return fullText(value) + " deg";
  return fullText(value);
}

ElementInputs elementInputs(const RunReport& run, const Element& element, int number) {
  ElementInputs inputs;
  inputs.number = number;
  inputs.tag = trimmedTag(element.elemTag);
  const ElementKind* kind = findKind(element.elemType);
  if (!kind) {
    inputs.kind = safeText(std::string(1, element.elemType));
    return inputs;
  }
  inputs.kind = kindTitle(*kind);
  if (kind->equation)
    inputs.inputs.push_back(
        {"equation", safeText(std::string(1, element.*(kind->equation->letter)))});
  for (const InputField* field : activeFields(*kind, element))
    inputs.inputs.push_back({field->key, inputText(run, *field, element.*(field->member))});
  return inputs;
}

std::string passesText(int passes) {
  return std::to_string(passes) + (passes == 1 ? " calculation pass" : " calculation passes");
}

// A stated flow as given; the file's own as the file holds it.
std::string massFlowText(const RunReport& run, const FileReport& report) {
  if (run.request.massFlow || report.solve)
    return fullText(report.shownMassFlow) + " " + unitText(run.request.units, Quantity::massFlow);
  return inputValueText(run, Quantity::massFlow, report.system.massFlow);
}

// The results of the whole chain: its total drop and the static pressure
// behind its last element, the chain's outlet.
std::vector<LabelledValue> totalValues(const RunReport& run, const FileReport& report) {
  const SystemModel& system = report.system;
  std::vector<LabelledValue> values = {
      {"Total pressure drop", valueText(run, Quantity::pressureDrop, system.totalDrop)}};
  if (system.elementCount > 0)
    values.push_back(
        {"Outlet pressure (behind element " + std::to_string(system.elementCount) + ")",
         valueText(run, Quantity::pressure,
                   elementOf(system, system.elementCount).result.pressure)});
  return values;
}

std::vector<LabelledValue> systemValues(const RunReport& run, const FileReport& report) {
  const SystemModel& system = report.system;
  std::vector<LabelledValue> values = {
      {"Viscosity", inputValueText(run, Quantity::viscosity, system.viscosity)},
      {"Density", inputValueText(run, Quantity::density, system.density)},
      {"Mass flow", massFlowText(run, report)},
      {"Inlet pressure", inputValueText(run, Quantity::pressure, system.inletPressure)},
  };
  if (report.solve) {
    values.push_back({"Total drop asked for",
                      valueText(run, Quantity::pressureDrop, report.solve->allowedDrop)});
    values.push_back({"Flow search", report.flowNotFound()
                                         ? std::string("no flow found")
                                         : "met in " + passesText(report.solve->passes)});
  }
  return values;
}

// The elements' figures with the CSV's columns and number texts, the
// columns first..last-1 of the element columns behind number, kind and tag.
TextTable fullPrecisionTable(const RunReport& run, const FileReport& report, std::string caption,
                             std::size_t first, std::size_t last) {
  const Units units = run.request.units;
  const std::vector<ElementColumn>& columns = elementColumns();
  TextTable table;
  table.caption = std::move(caption);
  table.columns = {{"element", true}, {"kind", false}, {"tag", false}};
  for (std::size_t i = first; i < last; ++i)
    table.columns.push_back({columnKey(columns[i], units), true});
  for (const ElementFigures& figures : elementFigures(report.system)) {
    std::vector<std::string> row = {std::to_string(figures.number), std::string(1, figures.kind),
                                    figures.tag};
    for (std::size_t i = first; i < last; ++i) {
      const std::optional<double> value = shownFigure(columns[i], figures, units);
      row.push_back(value ? shortestText(*value) : std::string());
    }
    table.rows.push_back(std::move(row));
  }
  return table;
}

// Two tables, so that numbers of 17 digits fit the width of a printed page:
// the flow sections (diameter to Reynolds number), then the losses and
// pressures.
std::vector<TextTable> fullPrecisionTables(const RunReport& run, const FileReport& report) {
  const std::size_t split = kSectionColumns;
  return {fullPrecisionTable(run, report, "Flow sections (CSV columns)", 0, split),
          fullPrecisionTable(run, report, "Losses and pressures (CSV columns)", split,
                             elementColumns().size())};
}

ReportSection reportSection(const RunReport& run, const FileReport& report) {
  ReportSection section;
  section.file = shownFileName(report);
  section.system = systemValues(run, report);
  section.totals = totalValues(run, report);
  for (int number = 1; number <= report.system.elementCount; ++number) {
    section.elements.push_back(elementInputs(run, elementOf(report.system, number), number));
    section.elements.back().warnings = warningsOf(report, number);
  }
  section.warnings = report.warnings;
  section.resultLines = resultsFormLines(run, report);
  section.fullPrecision = fullPrecisionTables(run, report);
  section.profile = profilePlot(run, report);
  section.curve = curvePlot(run, report);
  return section;
}

std::string unitsNote(Units units) {
  if (units == Units::si)
    return "Units: SI (kg/s, kPa, mm); the results table as the program writes it stays in the "
           "program's units (lbm/s, psi, in).";
  return "Units: US customary (lbm/s, psi, in).";
}

std::string pageTitle(const RunReport& run) {
  if (run.files.size() == 1) return "kirnov-report: " + shownFileName(run.files.front());
  return "kirnov-report: " + std::to_string(run.files.size()) + " configuration files";
}

}  // namespace

std::string profileSvgForm(const RunReport& run) {
  return profileSvgDocument(profilePlot(run, run.files.front()));
}

std::string curveSvgForm(const RunReport& run) {
  return curveSvgDocument(curvePlot(run, run.files.front()));
}

std::string htmlForm(const RunReport& run) {
  HtmlReport page;
  page.title = pageTitle(run);
  std::string date = run.dateLine;
  date.erase(0, date.find_first_not_of(' '));
  page.notes = {"Pressure drop of the chain, computed by kirnov-report " KIRNOV_VERSION ". " + date,
                unitsNote(run.request.units)};
  if (run.files.empty()) page.notes.push_back("No configuration file could be reported.");
  for (const FileReport& report : run.files) page.sections.push_back(reportSection(run, report));
  return htmlReportDocument(page);
}

std::string htmlSectionForm(const RunReport& run, const FileReport& report) {
  return htmlSectionFragment(reportSection(run, report));
}

}  // namespace kirnov::report
