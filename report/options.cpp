#include "report/options.h"

#include <sys/stat.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string_view>

#include "data/safe_text.h"
#include "model/version.h"
#include "report/number_text.h"
#include "report/units.h"

namespace kirnov::report {

namespace {

// A value of an option that is not what it should be; its text is the
// message's own words.
struct BadValue : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The whole text as a double, or nothing: no blanks, no trailing letters.
std::optional<double> wholeNumber(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

double positiveFinite(std::string_view text, const std::string& what) {
  const std::optional<double> value = wholeNumber(text);
  if (!value || !std::isfinite(*value) || *value <= 0)
    throw BadValue(what + " must be a positive finite number, not \"" + safeText(text) + "\"");
  return *value;
}

CurveRequest curveOf(const std::string& text) {
  const std::size_t first = text.find(':');
  const std::size_t second = first == std::string::npos ? first : text.find(':', first + 1);
  if (second == std::string::npos || text.find(':', second + 1) != std::string::npos)
    throw BadValue("--curve takes FROM:TO:N, not \"" + safeText(text) + "\"");
  CurveRequest curve;
  curve.from = positiveFinite(std::string_view(text).substr(0, first), "the curve's FROM");
  curve.to = positiveFinite(std::string_view(text).substr(first + 1, second - first - 1),
                            "the curve's TO");
  if (!(curve.from < curve.to)) throw BadValue("the curve's FROM must be below its TO");
  const std::string_view count = std::string_view(text).substr(second + 1);
  long points = 0;
  const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), points);
  if (error != std::errc() || end != count.data() + count.size() || points < kFewestCurvePoints ||
      points > kMostCurvePoints)
    throw BadValue("the curve's N must be a whole number from " +
                   std::to_string(kFewestCurvePoints) + " to " + std::to_string(kMostCurvePoints) +
                   ", not \"" + safeText(count) + "\"");
  curve.points = static_cast<int>(points);
  return curve;
}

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
};

void describe(CLI::App& app, RawOptions& raw) {
  app.add_option("FILE.CFG", raw.files, "configuration files; - is standard input")
      ->required()
      ->type_name("");
  app.add_option("--format", raw.form, "output form: text, csv or json (default text)")
      ->type_name("FORM");
  app.add_option("-o,--output", raw.output, "write there, replaced only when complete")
      ->type_name("FILE");
  app.add_option("--mass-flow", raw.massFlow, "compute at mass flow X instead of the file's")
      ->type_name("X");
  app.add_option("--for-drop", raw.forDrop, "report at the mass flow of total drop P")
      ->type_name("P");
  app.add_option("--curve", raw.curve, "total drop at N mass flows from FROM to TO")
      ->type_name("FROM:TO:N");
  app.add_option("--units", raw.units, "us (lbm/s, psi, in; default) or si (kg/s, kPa, mm)")
      ->type_name("UNITS");
  app.add_option("--svg-profile", raw.svgProfile,
                 "SVG of the pressure along the chain (one FILE.CFG)")
      ->type_name("FILE");
  app.add_option("--svg-curve", raw.svgCurve, "SVG of the system curve (one FILE.CFG)")
      ->type_name("FILE");
  app.add_option("--html", raw.html, "one self-contained HTML page of every file given")
      ->type_name("FILE");
  app.set_version_flag("--version", "kirnov-report " KIRNOV_VERSION);
  app.footer(
      "With --svg-profile, --svg-curve or --html the text, CSV or JSON form is\n"
      "written only when --format or --output asks for it. Without --curve the\n"
      "curve picture spans a quarter to twice the reported flow in 200 points.\n\n"
      "Exit status: 0 every file reported; 1 an output could not be written;\n"
      "2 a file could not be read or is not a valid configuration; 4 --for-drop\n"
      "found no flow; 64 a usage error. See kirnov-report(1).");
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
          outputName(app, "--svg-curve", raw.svgCurve), outputName(app, "--html", raw.html)};
}

// A picture shows one system: it takes exactly one configuration file.
void checkPictureFiles(const ReportOptions& options) {
  const std::size_t files = options.files.size();
  for (const auto& [option, name] : {std::pair{"--svg-profile", &options.pictures.profileSvg},
                                     std::pair{"--svg-curve", &options.pictures.curveSvg}})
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
        std::pair{"--svg-curve", &pictures.curveSvg}, std::pair{"--html", &pictures.html}})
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
  }
}

// A value given in the report's units must stay a number in the program's,
// in which the calculation runs: 1e308 kg/s is beyond the doubles in lbm/s.
void checkInProgramUnits(const ReportRequest& request) {
  const Units units = request.units;
  const auto check = [units](const char* option, Quantity quantity, double value) {
    if (!std::isfinite(programValue(units, quantity, value)))
      throw BadValue(std::string(option) + " " + shortestText(value) + " " +
                     unitText(units, quantity) + " is beyond the range of the calculation");
  };
  if (request.massFlow) check("--mass-flow", Quantity::massFlow, *request.massFlow);
  if (request.forDrop) check("--for-drop", Quantity::pressureDrop, *request.forDrop);
  if (request.curve) check("--curve's TO", Quantity::massFlow, request.curve->to);
}

ReportOptions checked(const RawOptions& raw, const CLI::App& app) {
  ReportOptions options;
  options.files = raw.files;
  if (std::count(raw.files.begin(), raw.files.end(), "-") > 1)
    throw BadValue("standard input (-) can be read only once");
  options.form = oneOf<Form>(raw.form, "--format",
                             {{"text", Form::text}, {"csv", Form::csv}, {"json", Form::json}});
  options.request.units =
      oneOf<Units>(raw.units, "--units", {{"us", Units::us}, {"si", Units::si}});
  if (app.count("--output") > 0) {
    if (raw.output.empty()) throw BadValue("--output needs a file name");
    if (raw.output != "-") options.output = raw.output;
  }
  if (app.count("--mass-flow") > 0 && app.count("--for-drop") > 0)
    throw BadValue("--mass-flow and --for-drop exclude each other");
  if (app.count("--mass-flow") > 0)
    options.request.massFlow = positiveFinite(raw.massFlow, "--mass-flow");
  if (app.count("--for-drop") > 0)
    options.request.forDrop = positiveFinite(raw.forDrop, "--for-drop");
  if (app.count("--curve") > 0) options.request.curve = curveOf(raw.curve);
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
