// The figures of a report, apart from the forms that write them: for each
// configuration file the system computed at the report's flow with its
// pressure profile, the flow search, the system curve with the steps where a
// friction element jumps between laminar and turbulent flow, and the
// warnings. The text, CSV and JSON forms, and any picture of a system, are
// written from this data alone. Quantities are in the program's units (in,
// lbm, s, psi) unless a field says otherwise.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "calculation/field_search.h"
#include "calculation/flow_search.h"
#include "calculation/pump_curve.h"
#include "model/model.h"
#include "report/request.h"

namespace kirnov::report {

// One point of a system curve.
struct CurvePoint {
  double massFlow = 0;   // lbm/s, the flow the point was computed at
  double shownFlow = 0;  // the same flow in the report's units, exactly as stepped
  double totalDrop = 0;  // psid; NaN where an element cannot be computed
};

// A step of the curve across which a friction element (a kind whose
// friction factor changes with the Reynolds number) changes between
// laminar flow (Re <= 3000) and turbulent flow (Re > 3000): the friction
// factor, and with it the drop, jumps there.
struct FrictionJump {
  int element = 0;             // 1..elementCount
  std::size_t lowerPoint = 0;  // the step runs from curve[lowerPoint] to curve[lowerPoint + 1]
  bool toTurbulent = true;     // laminar at the lower point, turbulent at the upper
};

// The flow search of --for-drop.
struct FlowSolve {
  double allowedDrop = 0;  // psid
  FlowSearchOutcome outcome = FlowSearchOutcome::notMet;
  int passes = 0;
};

// The figures of one element as the machine-readable forms give them; a
// quantity that the element's kind does not have, or that is undefined, is
// empty.
struct ElementFigures {
  int number = 0;
  char kind = 0;    // upper case
  std::string tag;  // safe to show, trailing blanks removed
  std::optional<double> diameter, length, area, velocity, reynolds;
  std::optional<double> lossCoefficient;  // drop in dynamic pressures of the element's velocity
  std::optional<double> friction;         // Darcy friction factor, where the kind uses one
  std::optional<double> drop, pressure;   // psid, psia
};

// The named fluid of the run, as this file's inlet pressure makes it.
struct FluidNote {
  std::string words;            // "water at 68 F"
  double shownTemperature = 0;  // in F (US) or C (SI)
  double vapourPressure = 0;    // psia
};

// The pump's operating point.
struct PumpReport {
  OperatingOutcome outcome = OperatingOutcome::notMet;
  int passes = 0;
  double staticHead = 0;          // psid
  double rise = 0;                // psid, at the point found
  std::vector<PumpPoint> points;  // the pump's own, in the program's units
};

// One element input changed: the size found, or the sweep.
struct FieldReport {
  int element = 0;
  std::string key;
  kirnov::Quantity quantity = kirnov::Quantity::none;
  const FieldRule* rule = nullptr;  // the field's rule, where the element has the field
  std::string fault;                // why the file's element N has no such field; empty when it has
};

struct SizeReport {
  FieldReport field;
  double allowedDrop = 0;   // psid
  SizeSearchResult search;  // its system is not kept here: the report's is the one at the value
};

struct SweepReport {
  FieldReport field;
  std::optional<double> allowedDrop;  // psid: the sweep gives the flow of this drop
  std::vector<SweepPoint> points;     // values in the program's units
  std::vector<FrictionJump> jumps;    // between neighbouring values
  // The values at which the static pressure falls to 0 or below behind an
  // element, or (with a named fluid) to its vapour pressure.
  std::vector<std::size_t> lowPressurePoints;
  // The values at which a result lies outside the range of its fit.
  std::vector<std::size_t> outsideFitPoints;
};
// A warning about one element: a value of its inputs outside its rule, or a
// result outside the range of its fit.
struct ElementWarning {
  int element = 0;   // 1..elementCount
  std::string text;  // without the element's name
};

// The curve a picture draws when the run asks for none of its own: a
// quarter to twice the reported flow. Its jumps are drawn but, as the run
// did not ask for the curve, add no warning.
struct PictureCurve {
  std::optional<CurveRequest> range;  // none when the flow gives no range
  std::vector<CurvePoint> points;
  std::vector<FrictionJump> jumps;
};

// Points of the curve picture when the run asks for no curve of its own.
inline constexpr int kPictureCurvePoints = 200;

struct FileReport {
  std::string file;                // as given on the command line ("-": standard input)
  SystemModel system;              // computed at the report's flow, pressure profile done
  double shownMassFlow = 0;        // system.massFlow in the report's units (a stated flow as given)
  std::optional<FlowSolve> solve;  // with --for-drop
  std::vector<CurvePoint> curve;   // with --curve
  std::vector<FrictionJump> jumps;         // with --curve, in the order of the points
  std::vector<std::string> warnings;       // in the report's units, without the file's name
  std::optional<CurveRequest> curveRange;  // the curve's flows in the report's units
  std::optional<FluidNote> fluid;
  int cavitatingElement = 0;  // the first behind which the fluid boils; 0: none
  std::optional<PumpReport> pump;
  std::optional<SizeReport> size;
  std::optional<SweepReport> sweep;
  PictureCurve pictureCurve;                    // with curvePicture and no curve of the run's own
  std::vector<ElementWarning> elementWarnings;  // those of the warnings about one element
  int passes = 0;                               // calculation passes the figures took
  bool flowNotFound() const { return solve && solve->outcome != FlowSearchOutcome::met; }
  // A question of the run that has no answer for this file (exit status 4).
  bool answerNotFound() const;
};

// Everything one run reports, the files in the order given.
struct RunReport {
  ReportRequest request;
  std::string dateLine;  // the results table's "  DATE: MM/DD/YY"
  std::vector<FileReport> files;
};

// The results table's date line of today: "  DATE: MM/DD/YY".
std::string todaysDateLine();

// The report of a system read from the file: computed at the file's flow,
// the stated flow or the flow of the allowed drop, with its curve, its
// picture's curve and warnings as the request asks. Every figure of every
// form and picture is computed here, once.
FileReport fileReport(std::string file, const SystemModel& read, const ReportRequest& request);

// The total drop of the system at a mass flow, computed afresh on it: one
// point of a system curve.
double totalDropAt(SystemModel& work, double massFlow);

// Why a flow search found no flow, in the report's words and units: "no mass
// flow gives a total drop of 5 psid (the system has no elements)".
std::string noFlowWords(const FlowSolve& solve, Units units);

// Elements 1..elementCount of a computed system whose pressure profile is done.
std::vector<ElementFigures> elementFigures(const SystemModel& system);

}  // namespace kirnov::report
