#include "report/options.h"

#include <sys/stat.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string_view>

#include "calculation/water.h"
#include "data/safe_text.h"
#include "model/version.h"
#include "report/number_text.h"
#include "report/typed_values.h"
#include "report/units.h"

namespace kirnov::report {

namespace {

// A whole number from lowest to highest, or nothing.
std::optional<long> wholeCount(std::string_view text, long lowest, long highest) {
  long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < lowest || value > highest)
    return std::nullopt;
  return value;
}

// FROM:TO:N split at its two colons.
std::array<std::string_view, 3> rangeParts(std::string_view text, const std::string& option,
                                           const char* form) {
  const std::size_t first = text.find(':');
  const std::size_t second = first == std::string::npos ? first : text.find(':', first + 1);
  if (second == std::string::npos || text.find(':', second + 1) != std::string::npos)
    throw BadValue(option + " takes " + form + ", not \"" + safeText(text) + "\"");
  return {text.substr(0, first), text.substr(first + 1, second - first - 1),
          text.substr(second + 1)};
}

int pointCount(std::string_view count, const std::string& what) {
  const std::optional<long> points = wholeCount(count, kFewestCurvePoints, kMostCurvePoints);
  if (!points)
    throw BadValue(what + " must be a whole number from " + std::to_string(kFewestCurvePoints) +
                   " to " + std::to_string(kMostCurvePoints) + ", not \"" + safeText(count) + "\"");
  return static_cast<int>(*points);
}

constexpr std::initializer_list<Dimension> kFlowDimensions = {Dimension::massFlow,
                                                              Dimension::volumeFlow};
constexpr std::initializer_list<Dimension> kPressureDimensions = {Dimension::pressure,
                                                                  Dimension::head};

// The ends of a range compare in the program's units, whatever units each
// was typed in: 10lb/s:1kg/s runs downwards.
void checkRising(double from, double to, const std::string& what,
                 const std::array<std::string_view, 3>& parts) {
  if (!(from < to))
    throw BadValue(what + "'s FROM must be below its TO: " + safeText(parts[0]) + " is not below " +
                   safeText(parts[1]));
}

bool isVolumeFlow(const TypedValue& typed) {
  return typed.unit && typed.unit->dimension == Dimension::volumeFlow;
}

}  // namespace

TypedValue typedFlow(std::string_view text, const std::string& option) {
  return typedValue(text, option, kFlowDimensions);
}

TypedValue typedPressure(std::string_view text, const std::string& option) {
  return typedValue(text, option, kPressureDimensions);
}

TypedCurve typedCurve(const std::string& text, Units units) {
  const auto parts = rangeParts(text, "--curve", "FROM:TO:N");
  TypedCurve curve;
  curve.from = typedFlow(parts[0], "the curve's FROM");
  curve.to = typedFlow(parts[1], "the curve's TO");
  // A mass flow and a volume flow compare only through the density, which
  // differs from file to file: the curve would run upwards for one file and
  // downwards for another.
  if (isVolumeFlow(curve.from) != isVolumeFlow(curve.to))
    throw BadValue("the curve's FROM and TO must both be mass flows or both volume flows, not \"" +
                   safeText(text) + "\"");
  // Both volume flows: one density turns both into mass flows, in their order.
  checkRising(programFlow(curve.from, units, 1), programFlow(curve.to, units, 1), "the curve",
              parts);
  curve.points = pointCount(parts[2], "the curve's N");
  return curve;
}

namespace {

// The field keys of every kind, each once, for a message.
std::string knownFieldKeys() {
  std::vector<std::string> keys;
  for (const ElementKind& kind : elementKinds())
    for (const InputField& field : kind.fields)
      if (std::find(keys.begin(), keys.end(), field.key) == keys.end()) keys.push_back(field.key);
  std::string words;
  for (const std::string& key : keys) words += (words.empty() ? "" : ", ") + key;
  return words;
}

// The field of the key in the first kind that has it: every kind that has
// a key measures it the same way.
const InputField* anyFieldOf(std::string_view key) {
  for (const ElementKind& kind : elementKinds())
    if (const InputField* field = findField(kind, key)) return field;
  return nullptr;
}

}  // namespace

FieldTarget fieldTarget(std::string_view text, const std::string& option) {
  const std::size_t dot = text.find('.');
  const std::optional<long> element = dot == std::string_view::npos
                                          ? std::nullopt
                                          : wholeCount(text.substr(0, dot), 1, kMaxElements);
  if (!element)
    throw BadValue(option + " takes N.FIELD with N an element from 1 to " +
                   std::to_string(kMaxElements) + ", not \"" + safeText(text) + "\"");
  const std::string_view key = text.substr(dot + 1);
  if (!anyFieldOf(key))
    throw BadValue(option + ": no kind has a field \"" + safeText(key) +
                   "\" (fields: " + knownFieldKeys() + ")");
  return {static_cast<int>(*element), std::string(key)};
}

SweepRequest sweepRequest(std::string_view text, Units units) {
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos)
    throw BadValue("--sweep takes N.FIELD=FROM:TO:COUNT, not \"" + safeText(text) + "\"");
  SweepRequest sweep;
  sweep.target = fieldTarget(text.substr(0, equals), "--sweep");
  const auto parts = rangeParts(text.substr(equals + 1), "--sweep", "N.FIELD=FROM:TO:COUNT");
  const InputField& field = *anyFieldOf(sweep.target.key);
  const std::initializer_list<Dimension> dimensions = inputDimensions(field.quantity);
  // A field whose rule takes no 0 is a size the formulas divide by: its
  // ends are above 0. Any other (a roughness, a loss coefficient, an angle,
  // a ratio) may start at its rule's lower end, or pass outside the rule,
  // where each value is computed and warned of as a file's would be.
  const Sign sign = keepsTo(field.rule, 0) ? Sign::any : Sign::positive;
  sweep.from = typedValue(parts[0], "the sweep's FROM", dimensions, sign);
  sweep.to = typedValue(parts[1], "the sweep's TO", dimensions, sign);
  checkRising(programInput(sweep.from, units, field.quantity),
              programInput(sweep.to, units, field.quantity), "the sweep", parts);
  sweep.points = pointCount(parts[2], "the sweep's COUNT");
  return sweep;
}

// 32 to 212 F: the liquid at one standard atmosphere.
NamedFluid namedFluid(const std::string& name, const std::string& temperature) {
  if (name != "water") throw BadValue("--fluid takes water, not \"" + safeText(name) + "\"");
  const std::optional<Measure> measure = splitMeasure(temperature);
  const Unit* unit = measure ? findUnit(measure->unit, Dimension::temperature) : nullptr;
  if (!unit || !std::isfinite(measure->value) || measure->beyondRange)
    throw BadValue("--temperature takes a number with its unit (68F, 20C, 293.15K), not \"" +
                   safeText(temperature) + "\" (known: " + unitSymbols({Dimension::temperature}) +
                   ")");
  // A margin of rounding, so that 32F and 212F themselves are taken.
  constexpr double kMargin = 1e-9;
  const double kelvin = toProgramUnits(*unit, measure->value);
  if (!(kelvin >= kWaterLowestKelvin - kMargin && kelvin <= kWaterHighestKelvin + kMargin))
    throw BadValue("--temperature of water must be from 32F to 212F (0C to 100C), not \"" +
                   safeText(temperature) + "\"");
  NamedFluid fluid;
  fluid.name = name;
  fluid.kelvin = std::clamp(kelvin, kWaterLowestKelvin, kWaterHighestKelvin);
  fluid.temperature = {measure->value, unit};
  return fluid;
}

namespace {

// One line, whatever the message: CLI11 puts some of its own on several.
std::string oneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return safeText(text);
}

std::string usageLine(const std::string& problem) {
  return "kirnov-report: " + oneLine(problem) + " (kirnov-report --help tells the usage)";
}

// The raw texts of the options, checked and converted after CLI11 has read
// the line, so that the messages can say what is wrong in the tool's terms.
struct RawOptions {
  std::vector<std::string> files;
  std::string form = "text";
  std::string units = "us";
  std::string output;
  std::string massFlow;
  std::string forDrop;
  std::string curve;
  std::string svgProfile;
  std::string svgCurve;
  std::string html;
  std::string fluid;
  std::string temperature;
  std::string pump;
  std::string staticHead;
  std::string size;
  std::string sweep;
  std::string svgSweep;
};

void describe(CLI::App& app, RawOptions& raw) {
  app.add_option("FILE.CFG", raw.files, "configuration files; - is standard input")
      ->required()
      ->type_name("");
  app.add_option("--format", raw.form, "output form: text, csv or json (default text)")
      ->type_name("FORM");
  app.add_option("-o,--output", raw.output, "write there, replaced only when complete")
      ->type_name("FILE");
  app.add_option("--mass-flow", raw.massFlow,
                 "compute at flow X (lb/s, kg/s, gal/min, L/s, m3/min, ...) instead of the file's")
      ->type_name("X");
  app.add_option("--for-drop", raw.forDrop,
                 "report at the flow of total drop P (psi, kPa, bar, or ft or m of head)")
      ->type_name("P");
  app.add_option("--curve", raw.curve, "total drop at N flows from FROM to TO")
      ->type_name("FROM:TO:N");
  app.add_option("--fluid", raw.fluid, "the fluid of every file: water (with --temperature)")
      ->type_name("NAME");
  app.add_option("--temperature", raw.temperature, "its temperature: 68F, 20C, 293.15K")
      ->type_name("T");
  app.add_option("--pump", raw.pump, "pump curve CSV: report at the pump's operating point")
      ->type_name("FILE");
  app.add_option("--static-head", raw.staticHead, "a lift the pump works against too")
      ->type_name("H");
  app.add_option("--size", raw.size, "find element N's FIELD for the total drop of --for-drop")
      ->type_name("N.FIELD");
  app.add_option("--sweep", raw.sweep,
                 "total drop (with --for-drop the flow) at COUNT values of N's FIELD")
      ->type_name("N.FIELD=FROM:TO:COUNT");
  app.add_option("--units", raw.units, "us (lbm/s, psi, in; default) or si (kg/s, kPa, mm)")
      ->type_name("UNITS");
  app.add_option("--svg-profile", raw.svgProfile,
                 "SVG of the pressure along the chain (one FILE.CFG)")
      ->type_name("FILE");
  app.add_option("--svg-curve", raw.svgCurve, "SVG of the system curve (one FILE.CFG)")
      ->type_name("FILE");
  app.add_option("--html", raw.html, "one self-contained HTML page of every file given")
      ->type_name("FILE");
  app.add_option("--svg-sweep", raw.svgSweep, "SVG of the sweep (one FILE.CFG)")->type_name("FILE");
  app.set_version_flag("--version", "kirnov-report " KIRNOV_VERSION);
  app.footer(
      "With --svg-profile, --svg-curve or --html the text, CSV or JSON form is\n"
      "written only when --format or --output asks for it. Without --curve the\n"
      "curve picture spans a quarter to twice the reported flow in 200 points.\n\n"
      "Exit status: 0 every file reported; 1 an output could not be written;\n"
      "2 a file could not be read or is not a valid configuration; 4 --for-drop,\n"
      "--pump or --size found no flow or value; 64 a usage error. See kirnov-report(1).");
}

template <typename Choice>
Choice oneOf(const std::string& text, const char* option,
             const std::map<std::string, Choice>& choices) {
  const auto found = choices.find(text);
  if (found != choices.end()) return found->second;
  std::string words;
  for (const auto& [word, choice] : choices) words += (words.empty() ? "" : ", ") + word;
  throw BadValue(std::string(option) + " takes one of " + words + ", not \"" + safeText(text) +
                 "\"");
}

std::optional<std::string> outputName(const CLI::App& app, const char* option,
                                      const std::string& name) {
  if (app.count(option) == 0) return std::nullopt;
  if (name.empty()) throw BadValue(std::string(option) + " needs a file name");
  return name;
}

PictureOutputs picturesOf(const RawOptions& raw, const CLI::App& app) {
  return {outputName(app, "--svg-profile", raw.svgProfile),
          outputName(app, "--svg-curve", raw.svgCurve), outputName(app, "--html", raw.html),
          outputName(app, "--svg-sweep", raw.svgSweep)};
}

// A picture shows one system: it takes exactly one configuration file.
void checkPictureFiles(const ReportOptions& options) {
  const std::size_t files = options.files.size();
  for (const auto& [option, name] : {std::pair{"--svg-profile", &options.pictures.profileSvg},
                                     std::pair{"--svg-curve", &options.pictures.curveSvg},
                                     std::pair{"--svg-sweep", &options.pictures.sweepSvg}})
    if (*name && files != 1)
      throw BadValue(std::string(option) + " takes exactly one configuration file, not " +
                     std::to_string(files));
}

std::string formName(Form form) {
  return form == Form::csv ? "CSV" : form == Form::json ? "JSON" : "text";
}

// What a name stands for, so that two names of one file compare equal
// whatever links, "/dev/fd" or "/proc/self/fd" names lead there: the device
// and inode of an existing file (standard input's own for "-"), and for a
// file yet to be made the directory it will be made in and its name there,
// a dangling link followed to its end.
struct Place {
  dev_t device = 0;
  ino_t inode = 0;
  std::string name;  // only for a file yet to be made
  bool operator==(const Place&) const = default;
};

std::optional<Place> placeOf(const struct stat& info) {
  return Place{info.st_dev, info.st_ino, {}};
}

std::optional<Place> placeOf(const std::string& name) {
  struct stat info {};
  if (name == "-") return ::fstat(STDIN_FILENO, &info) == 0 ? placeOf(info) : std::nullopt;
  if (::stat(name.c_str(), &info) == 0) return placeOf(info);
  std::filesystem::path path = name;
  std::error_code error;
  for (int links = 0; links < 40 && std::filesystem::is_symlink(path, error); ++links) {
    const std::filesystem::path next = std::filesystem::read_symlink(path, error);
    if (error) break;
    path = next.is_absolute() ? next : path.parent_path() / next;
  }
  const std::filesystem::path directory = path.has_parent_path() ? path.parent_path() : ".";
  if (::stat(directory.c_str(), &info) != 0) return std::nullopt;
  return Place{info.st_dev, info.st_ino, path.filename().string()};
}

// No two outputs go to the same place, where the later would silently
// replace the earlier, and no output replaces a configuration being read,
// standard input included.
void checkDestinations(const ReportOptions& options) {
  struct Destination {
    std::string what;
    std::optional<std::string> file;  // none: standard output
  };
  std::vector<Destination> outputs;
  if (options.writeForm)
    outputs.push_back(
        {options.output ? std::string("--output") : "the " + formName(options.form) + " form",
         options.output});
  const PictureOutputs& pictures = options.pictures;
  for (const auto& [option, name] :
       {std::pair{"--svg-profile", &pictures.profileSvg},
        std::pair{"--svg-curve", &pictures.curveSvg}, std::pair{"--html", &pictures.html},
        std::pair{"--svg-sweep", &pictures.sweepSvg}})
    if (*name) outputs.push_back({option, **name == "-" ? std::nullopt : *name});
  std::vector<std::optional<Place>> places;
  for (const Destination& output : outputs)
    places.push_back(output.file ? placeOf(*output.file) : std::nullopt);
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    for (std::size_t k = 0; k < i; ++k) {
      const bool bothStandard = !outputs[i].file && !outputs[k].file;
      if (bothStandard || (places[i] && places[k] && *places[i] == *places[k]))
        throw BadValue(outputs[k].what + " and " + outputs[i].what +
                       (bothStandard ? std::string(" cannot both write to standard output")
                                     : " name the same file"));
    }
    if (!places[i]) continue;
    for (const std::string& file : options.files)
      if (placeOf(file) == places[i])
        throw BadValue(outputs[i].what + (file == "-"
                                              ? std::string(" names standard input, which is read")
                                              : " names the configuration file " + safeText(file)));
    const std::string& pump = options.request.pumpFile;
    if (!pump.empty() && placeOf(pump) == places[i])
      throw BadValue(outputs[i].what + " names the pump curve " + safeText(pump));
  }
}

bool given(const CLI::App& app, const char* option) { return app.count(option) > 0; }

void exclusive(const CLI::App& app, const char* a, const char* b) {
  if (given(app, a) && given(app, b))
    throw BadValue(std::string(a) + " and " + b + " exclude each other");
}

void needs(const CLI::App& app, const char* option, const char* needed) {
  if (given(app, option) && !given(app, needed))
    throw BadValue(std::string(option) + " needs " + needed);
}

// The questions a run asks of every file: at which flow, of which fluid,
// with which pump, which size, which sweep. Each combination that has no
// single meaning is refused.
void readQuestions(const RawOptions& raw, const CLI::App& app, ReportRequest& request) {
  // A size is found for a drop at a flow, so it takes both.
  if (!given(app, "--size")) exclusive(app, "--mass-flow", "--for-drop");
  for (const char* other : {"--mass-flow", "--for-drop", "--curve", "--size", "--sweep"})
    exclusive(app, "--pump", other);
  for (const char* other : {"--curve", "--sweep"}) exclusive(app, "--size", other);
  exclusive(app, "--sweep", "--curve");
  needs(app, "--static-head", "--pump");
  needs(app, "--size", "--for-drop");
  needs(app, "--svg-sweep", "--sweep");
  needs(app, "--fluid", "--temperature");
  needs(app, "--temperature", "--fluid");
  if (given(app, "--mass-flow")) request.massFlow = typedFlow(raw.massFlow, "--mass-flow");
  if (given(app, "--for-drop")) request.forDrop = typedPressure(raw.forDrop, "--for-drop");
  if (given(app, "--curve")) request.curve = typedCurve(raw.curve, request.units);
  if (given(app, "--fluid")) request.fluid = namedFluid(raw.fluid, raw.temperature);
  if (given(app, "--pump")) {
    if (raw.pump.empty()) throw BadValue("--pump needs a file name");
    request.pumpFile = raw.pump;
  }
  if (given(app, "--static-head"))
    request.staticHead = typedPressure(raw.staticHead, "--static-head");
  if (given(app, "--size")) request.size = fieldTarget(raw.size, "--size");
  if (given(app, "--sweep")) request.sweep = sweepRequest(raw.sweep, request.units);
}

}  // namespace

// A value given in the report's units or with a unit must stay a number in
// the program's, in which the calculation runs: 1e308 kg/s is beyond the
// doubles in lbm/s. (A volume flow or a head may still overflow with a
// file's density; the calculation then shows the value undefined.)
void checkInProgramUnits(const ReportRequest& request) {
  const Units units = request.units;
  const auto check = [units](const char* option, Quantity quantity, const TypedValue& typed) {
    const double value = typed.unit ? toProgramUnits(*typed.unit, typed.value)
                                    : programValue(units, quantity, typed.value);
    if (!std::isfinite(value))
      throw BadValue(std::string(option) + " " + shortestText(typed.value) + " " +
                     (typed.unit ? typed.unit->symbol : unitText(units, quantity)) +
                     " is beyond the range of the calculation");
  };
  if (request.massFlow) check("--mass-flow", Quantity::massFlow, *request.massFlow);
  if (request.forDrop) check("--for-drop", Quantity::pressureDrop, *request.forDrop);
  if (request.staticHead) check("--static-head", Quantity::pressureDrop, *request.staticHead);
  if (request.curve) {
    check("--curve's FROM", Quantity::massFlow, request.curve->from);
    check("--curve's TO", Quantity::massFlow, request.curve->to);
  }
}

namespace {

ReportOptions checked(const RawOptions& raw, const CLI::App& app) {
  ReportOptions options;
  options.files = raw.files;
  if (std::count(raw.files.begin(), raw.files.end(), "-") + (raw.pump == "-" ? 1 : 0) > 1)
    throw BadValue("standard input (-) can be read only once");
  options.form = oneOf<Form>(raw.form, "--format",
                             {{"text", Form::text}, {"csv", Form::csv}, {"json", Form::json}});
  options.request.units =
      oneOf<Units>(raw.units, "--units", {{"us", Units::us}, {"si", Units::si}});
  if (app.count("--output") > 0) {
    if (raw.output.empty()) throw BadValue("--output needs a file name");
    if (raw.output != "-") options.output = raw.output;
  }
  readQuestions(raw, app, options.request);
  checkInProgramUnits(options.request);
  options.pictures = picturesOf(raw, app);
  options.writeForm =
      !options.pictures.any() || app.count("--format") > 0 || app.count("--output") > 0;
  checkPictureFiles(options);
  checkDestinations(options);
  return options;
}

}  // namespace

CommandLine readCommandLine(int argc, const char* const* argv) {
  CLI::App app(
      "Results of kirnov configurations as text, CSV, JSON, SVG or HTML: at their\n"
      "own flow, at another, at the flow of a total drop, or over a range of flows.",
      "kirnov-report");
  RawOptions raw;
  describe(app, raw);
  CommandLine line;
  try {
    app.parse(argc, argv);
    line.options = checked(raw, app);
    line.action = CommandAction::run;
  } catch (const CLI::CallForHelp&) {
    line.action = CommandAction::help;
    line.text = app.help();
  } catch (const CLI::CallForVersion& version) {
    line.action = CommandAction::version;
    line.text = std::string(version.what()) + "\n";
  } catch (const CLI::ParseError& error) {
    line.text = usageLine(error.what());
  } catch (const BadValue& error) {
    line.text = usageLine(error.what());
  }
  return line;
}

}  // namespace kirnov::report
