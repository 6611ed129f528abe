/*
 * Builds the report of one file from the system read and the request. fileReport works on its own
 * copy of the system, which the fluid, the flow, the size, the drop search and the pump may each
 * change in turn; the profile, the curve and the sweep come after them, and the warnings last. All
 * the steps share the one FileReport, so a step relies on what earlier ones left in it.
 * elementFigures turns a system already computed into rows in which an absent or undefined value
 * is an empty optional.
 */
#include "report/report_data.h"

#include <cmath>
#include <cstddef>

#include "calculation/calculation.h"
#include "calculation/fits.h"
#include "calculation/kinds.h"
#include "calculation/pass.h"
#include "report/number_text.h"
#include "report/questions.h"
#include "report/report_words.h"
#include "report/safe_text.h"

namespace kirnov::report {

namespace {

// Elements are indexed by their own number, counted from 1, so the loops here run from 1 to
// elementCount inclusive and pass over index 0. The number isn't checked, and the reference lives
// only as long as the system.
const Element& elementOf(const SystemModel& system, int number) {
  return system.elements[static_cast<std::size_t>(number)];
}

// The report's mass flow as the warnings name it, a stated flow as given.
std::string flowText(const FileReport& report, Units units) {
  // shownMassFlow must be set before any warning is worded.
  return shortestText(report.shownMassFlow) + " " + unitText(units, Quantity::massFlow);
}

bool usesFriction(const Element& element) {
  const ElementKind* kind = findKind(element.elemType);
  return kind && kind->results.friction;
}

// A Reynolds number exactly at the transition counts as laminar, and so does NaN, since the
// comparison is then false.
bool turbulent(double reynolds) { return reynolds > kTransitionReynolds; }

// The flow of point i of n from `from` to `to`: lerp gives both ends exactly.
double steppedFlow(const CurveRequest& curve, int i) {
  // Needs at least two points, as points - 1 is the divisor. From 10 to 20 in 5 points, point 1
  // has t = 0.25 and a flow of 12.5.
  const double t = static_cast<double>(i) / (curve.points - 1);
  return std::lerp(curve.from, curve.to, t);
}

// Each friction element's flow regime at point i of the curve against the
// one at the point before: a change is a jump within that step.
void noteFrictionJumps(FileReport& report, const SystemModel& work, std::size_t i,
                       std::vector<char>& wasTurbulent) {
  for (int number = 1; number <= work.elementCount; ++number) {
    const Element& element = elementOf(work, number);
    if (!usesFriction(element)) continue;
    const char now = turbulent(element.reynolds) ? 1 : 0;
    char& before = wasTurbulent[static_cast<std::size_t>(number)];
    // Point 0 has nothing before it and only records its regime. An element laminar at point 3 and
    // turbulent at point 4 gives {number, 3, true}: the lower point of the step, and the
    // direction.
    if (i > 0 && now != before) report.jumps.push_back({number, i - 1, now == 1});
    before = now;
  }
}

// The system curve, worked on one copy of the system that every point
// computes afresh.
void computeCurve(FileReport& report, const CurveRequest& curve, Units units) {
  // The copy keeps report.system at the reported flow while the points run through theirs.
  SystemModel work = report.system;
  // One place more than the elements, because it is indexed by element number from 1.
  std::vector<char> wasTurbulent(static_cast<std::size_t>(work.elementCount) + 1, 0);
  report.curve.reserve(static_cast<std::size_t>(curve.points));
  for (int i = 0; i < curve.points; ++i) {
    CurvePoint point;
    point.shownFlow = steppedFlow(curve, i);
    point.massFlow = programValue(units, Quantity::massFlow, point.shownFlow);
    work.massFlow = point.massFlow;
    // The pass must come before the drop and the Reynolds numbers are read, or they would belong
    // to the previous point.
    calculationPass(work);
    point.totalDrop = work.totalDrop;
    noteFrictionJumps(report, work, static_cast<std::size_t>(i), wasTurbulent);
    report.curve.push_back(point);
  }
}

// The program's flow-rate search from the computed system: the system at
// the flow found, or as it was when no flow meets the drop.
void solveForDrop(FileReport& report, double allowedDrop) {
  FlowSearchResult search = searchFlowRate(report.system, allowedDrop);
  // Recorded whatever the outcome, since warnOfSolve words a failed search from it. The system is
  // moved out of the result only after this.
  report.solve = FlowSolve{allowedDrop, search.outcome, search.passes};
  if (search.outcome == FlowSearchOutcome::met) report.system = std::move(search.system);
}

void warnOfElements(FileReport& report, Units units) {
  const SystemModel& system = report.system;
  for (int number = 1; number <= system.elementCount; ++number) {
    const Element& element = elementOf(system, number);
    // An undefined drop takes the place of the pressure warning, so an element gets at most one of
    // the two.
    if (std::isnan(element.drop))
      report.warnings.push_back(elementName(system, number) +
                                " cannot be computed with its inputs: its drop is undefined");
    else if (element.pressure <= 0)
      report.warnings.push_back("at " + flowText(report, units) + " the absolute pressure behind " +
                                elementName(system, number) + " is " +
                                quantityText(units, Quantity::pressure, element.pressure) +
                                ", at or below 0");
  }
}

std::string searchFault(FlowSearchOutcome outcome) {
  switch (outcome) {
    case FlowSearchOutcome::noElements:
      return "the system has no elements";
    case FlowSearchOutcome::elementUndefined:
      return "an element cannot be computed";
    default:
      return "none was found in " + std::to_string(kMostSolverPasses) + " passes of the search";
  }
}

void warnOfSolve(FileReport& report, Units units) {
  if (!report.flowNotFound()) return;
  report.warnings.push_back("no mass flow gives a total drop of " +
                            quantityText(units, Quantity::pressureDrop, report.solve->allowedDrop) +
                            " (" + searchFault(report.solve->outcome) +
                            "); the file is reported at its own flow of " +
                            flowText(report, units));
}

void warnOfJumps(FileReport& report, Units units) {
  // lowerPoint and the point after it index report.curve, so the jumps must come from the same
  // curve.
  for (const FrictionJump& jump : report.jumps) {
    const char* from = jump.toTurbulent ? "laminar" : "turbulent";
    const char* to = jump.toTurbulent ? "turbulent" : "laminar";
    report.warnings.push_back(elementName(report.system, jump.element) + " changes from " + from +
                              " to " + to + " friction between " +
                              shortestText(report.curve[jump.lowerPoint].shownFlow) + " and " +
                              shortestText(report.curve[jump.lowerPoint + 1].shownFlow) + " " +
                              unitText(units, Quantity::massFlow));
  }
}

// Where the kind has the quantity and its value is defined.
std::optional<double> given(bool has, double value) {
  // Infinity is dropped as well as NaN.
  if (!has || !std::isfinite(value)) return std::nullopt;
  return value;
}

// The drop in dynamic pressures of the element's own velocity, from the
// left as the elements compute their drops: f L / D for a pipe section.
std::optional<double> lossCoefficientOf(const SystemModel& system, const Element& element) {
  // At zero velocity there is no dynamic pressure to divide by, so the coefficient is left out.
  if (element.velocity == 0) return std::nullopt;
  return given(true,
               element.drop / (system.density * element.velocity * element.velocity / 2 / GC));
}

}  // namespace

// Gives "element 3 (P1)" for element 3 tagged P1, and "element 3" when the trimmed tag is empty.
std::string elementName(const SystemModel& system, int number) {
  const std::string tag = trimmedTag(elementOf(system, number).elemTag);
  std::string name = "element " + std::to_string(number);
  if (!tag.empty()) name += " (" + tag + ")";
  return name;
}

// Takes the value in the program's units and converts it here, so callers must not convert it
// first.
std::string quantityText(Units units, Quantity quantity, double programValue) {
  return shortestText(shownValue(units, quantity, programValue)) + " " + unitText(units, quantity);
}

FileReport fileReport(std::string file, const SystemModel& read, const ReportRequest& request) {
  FileReport report;
  report.file = std::move(file);
  report.system = read;
  const Units units = request.units;
  // The fluid goes first because it sets the density, which the conversions of flow and allowed
  // drop below use.
  if (request.fluid) applyFluid(report, *request.fluid, units);
  const double density = report.system.density;
  if (request.massFlow) report.system.massFlow = programFlow(*request.massFlow, units, density);
  calculationPass(report.system);
  const std::optional<double> allowedDrop =
      request.forDrop ? std::optional(programPressure(*request.forDrop, units, density))
                      : std::nullopt;
  // A size request must come with forDrop, as allowedDrop is dereferenced unchecked. With a sweep
  // the allowed drop goes to answerSweep instead of starting a flow search here.
  if (request.size) {
    answerSize(report, *request.size, *allowedDrop);
  } else if (allowedDrop && !request.sweep) {
    solveForDrop(report, *allowedDrop);
  }
  if (request.pump) answerPump(report, request);
  // Run after the last step that can change the reported system, so that the profile belongs to
  // its final state.
  pressureProfile(report.system);
  // A requested flow is shown from the request, without a round trip through program units; once
  // the pump has answered, the system's flow is shown instead.
  report.shownMassFlow = request.massFlow && !report.pump
                             ? shownFlow(*request.massFlow, units, density)
                             : shownValue(units, Quantity::massFlow, report.system.massFlow);
  if (request.curve) {
    // The range is kept in the report's units; computeCurve steps in those and converts each point
    // for the pass.
    report.curveRange =
        CurveRequest{shownFlow(request.curve->from, units, density),
                     shownFlow(request.curve->to, units, density), request.curve->points};
    computeCurve(report, *report.curveRange, units);
  }
  if (request.sweep) answerSweep(report, *request.sweep, units, allowedDrop);
  warnOfElements(report, units);
  warnOfCavitation(report, units);
  warnOfSolve(report, units);
  warnOfJumps(report, units);
  warnOfQuestions(report, units);
  return report;
}

// A question that was not asked never counts as unanswered. For a size, a fault in the field is
// enough, whatever the search outcome says.
bool FileReport::answerNotFound() const {
  return flowNotFound() || (pump && pump->outcome != OperatingOutcome::met) ||
         (size && (!size->field.fault.empty() || size->search.outcome != SizeOutcome::met)) ||
         (sweep && !sweep->field.fault.empty());
}

std::vector<ElementFigures> elementFigures(const SystemModel& system) {
  std::vector<ElementFigures> figures;
  for (int number = 1; number <= system.elementCount; ++number) {
    const Element& element = elementOf(system, number);
    const ElementKind* kind = findKind(element.elemType);
    const ResultQuantities has = kind ? kind->results : ResultQuantities{};
    ElementFigures row;
    row.number = number;
    // An element of unknown kind still gets its row, under its raw elemType.
    row.kind = kind ? kind->letter : element.elemType;
    row.tag = trimmedTag(element.elemTag);
    row.diameter = given(has.section, element.diameter);
    row.length = given(has.length, element.length);
    row.area = given(has.section, element.area);
    row.velocity = given(has.section, element.velocity);
    row.reynolds = given(has.reynolds, element.reynolds);
    if (has.section) row.lossCoefficient = lossCoefficientOf(system, element);
    row.friction = given(has.friction, element.friction);
    // Drop and pressure don't depend on the kind, so they are missing only when not finite.
    row.drop = given(true, element.drop);
    row.pressure = given(true, element.pressure);
    figures.push_back(std::move(row));
  }
  return figures;
}

}  // namespace kirnov::report
