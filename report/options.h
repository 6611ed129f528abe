// The command line of kirnov-report. Everything on it is checked before any
// file is read, so that a usage error never leaves half a run behind.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "report/request.h"
#include "report/typed_values.h"

namespace kirnov::report {

enum class Form { text, csv, json };

// The files of the pictures and the page; "-" is standard output.
struct PictureOutputs {
  std::optional<std::string> profileSvg;
  std::optional<std::string> curveSvg;
  std::optional<std::string> html;
  std::optional<std::string> sweepSvg;
  bool any() const { return profileSvg || curveSvg || html || sweepSvg; }
};

struct ReportOptions {
  std::vector<std::string> files;  // as given; "-" is standard input
  Form form = Form::text;
  // The form is written, to standard output or the output file, unless only
  // pictures or the page are asked for.
  bool writeForm = true;
  std::optional<std::string> output;  // a file to write instead of standard output
  PictureOutputs pictures;
  ReportRequest request;
};

enum class CommandAction { run, help, version, usageError };

struct CommandLine {
  CommandAction action = CommandAction::usageError;
  ReportOptions options;  // for run
  std::string text;       // the help or version text, or the usage error's one line
};

CommandLine readCommandLine(int argc, const char* const* argv);

// The values of the options that ask the questions, read from their text as
// the command line reads them. Each throws BadValue with the usage
// message's words, naming the option given.
// A mass or volume flow ("50gal/min"), or a bare number in the report's units.
TypedValue typedFlow(std::string_view text, const std::string& option);
// A pressure or a head ("11.5ft"), or a bare number in the report's units.
TypedValue typedPressure(std::string_view text, const std::string& option);
// --curve's FROM:TO:N; a bare end is in the units given.
TypedCurve typedCurve(const std::string& text, Units units);
// Throws BadValue when a value of the request is beyond the doubles in the
// program's units (1e308 kg/s), as the command line refuses it.
void checkInProgramUnits(const ReportRequest& request);
// --size's N.FIELD.
FieldTarget fieldTarget(std::string_view text, const std::string& option);
// --sweep's N.FIELD=FROM:TO:COUNT; a bare end is in the units given.
SweepRequest sweepRequest(std::string_view text, Units units);
// --fluid NAME with --temperature T.
NamedFluid namedFluid(const std::string& name, const std::string& temperature);

}  // namespace kirnov::report
