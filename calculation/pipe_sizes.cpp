// The pipe and material tables.
//
// Sizes and walls: ASME B36.10M, Welded and Seamless Wrought Steel Pipe
// (schedules 10 to 160, STD, XS, XXS), and ASME B36.19M, Stainless Steel
// Pipe (5S, 10S, 40S, 80S), their inch columns: the outside diameter of
// each nominal size and the nominal wall of each schedule. The two share
// the outside diameters in inches. The bore is the outside diameter less
// two walls. STD is schedule 40 up to NPS 10 and a 0.375 in wall from
// NPS 12; XS is schedule 80 up to NPS 8 and a 0.500 in wall from NPS 10,
// which is why they are columns of their own.
#include "calculation/pipe_sizes.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace kirnov {

namespace {

constexpr std::array<const char*, 17> kSchedules{"10",  "20", "30",  "40",  "STD", "60",
                                                 "80",  "XS", "100", "120", "140", "160",
                                                 "XXS", "5S", "10S", "40S", "80S"};

struct SizeRow {
  const char* text;
  double nps;
  double outside;
  // The wall of each schedule of kSchedules, in; 0 where the size has none.
  std::array<double, kSchedules.size()> walls;
};

// clang-format off
constexpr SizeRow kSizes[] = {
//   NPS            OD      10     20     30     40    STD     60     80     XS    100    120    140    160    XXS     5S    10S    40S    80S
    {"1/8", 0.125, 0.405, {0.049,     0, 0.057, 0.068, 0.068,     0, 0.095, 0.095,     0,     0,     0,     0,     0,     0, 0.049, 0.068, 0.095}},
    {"1/4", 0.25, 0.540, {0.065,     0, 0.073, 0.088, 0.088,     0, 0.119, 0.119,     0,     0,     0,     0,     0,     0, 0.065, 0.088, 0.119}},
    {"3/8", 0.375, 0.675, {0.065,     0, 0.073, 0.091, 0.091,     0, 0.126, 0.126,     0,     0,     0,     0,     0,     0, 0.065, 0.091, 0.126}},
    {"1/2", 0.5, 0.840, {0.083,     0, 0.095, 0.109, 0.109,     0, 0.147, 0.147,     0,     0,     0, 0.188, 0.294, 0.065, 0.083, 0.109, 0.147}},
    {"3/4", 0.75, 1.050, {0.083,     0, 0.095, 0.113, 0.113,     0, 0.154, 0.154,     0,     0,     0, 0.219, 0.308, 0.065, 0.083, 0.113, 0.154}},
    {"1", 1.0, 1.315, {0.109,     0, 0.114, 0.133, 0.133,     0, 0.179, 0.179,     0,     0,     0, 0.250, 0.358, 0.065, 0.109, 0.133, 0.179}},
    {"1-1/4", 1.25, 1.660, {0.109,     0, 0.117, 0.140, 0.140,     0, 0.191, 0.191,     0,     0,     0, 0.250, 0.382, 0.065, 0.109, 0.140, 0.191}},
    {"1-1/2", 1.5, 1.900, {0.109,     0, 0.125, 0.145, 0.145,     0, 0.200, 0.200,     0,     0,     0, 0.281, 0.400, 0.065, 0.109, 0.145, 0.200}},
    {"2", 2.0, 2.375, {0.109,     0, 0.125, 0.154, 0.154,     0, 0.218, 0.218,     0,     0,     0, 0.344, 0.436, 0.065, 0.109, 0.154, 0.218}},
    {"2-1/2", 2.5, 2.875, {0.120,     0, 0.188, 0.203, 0.203,     0, 0.276, 0.276,     0,     0,     0, 0.375, 0.552, 0.083, 0.120, 0.203, 0.276}},
    {"3", 3.0, 3.500, {0.120,     0, 0.188, 0.216, 0.216,     0, 0.300, 0.300,     0,     0,     0, 0.438, 0.600, 0.083, 0.120, 0.216, 0.300}},
    {"3-1/2", 3.5, 4.000, {0.120,     0, 0.188, 0.226, 0.226,     0, 0.318, 0.318,     0,     0,     0,     0,     0, 0.083, 0.120, 0.226, 0.318}},
    {"4", 4.0, 4.500, {0.120,     0, 0.188, 0.237, 0.237,     0, 0.337, 0.337,     0, 0.438,     0, 0.531, 0.674, 0.083, 0.120, 0.237, 0.337}},
    {"5", 5.0, 5.563, {0.134,     0,     0, 0.258, 0.258,     0, 0.375, 0.375,     0, 0.500,     0, 0.625, 0.750, 0.109, 0.134, 0.258, 0.375}},
    {"6", 6.0, 6.625, {0.134,     0,     0, 0.280, 0.280,     0, 0.432, 0.432,     0, 0.562,     0, 0.719, 0.864, 0.109, 0.134, 0.280, 0.432}},
    {"8", 8.0, 8.625, {0.148, 0.250, 0.277, 0.322, 0.322, 0.406, 0.500, 0.500, 0.594, 0.719, 0.812, 0.906, 0.875, 0.109, 0.148, 0.322, 0.500}},
    {"10", 10.0, 10.750, {0.165, 0.250, 0.307, 0.365, 0.365, 0.500, 0.594, 0.500, 0.719, 0.844, 1.000, 1.125, 1.000, 0.134, 0.165, 0.365, 0.500}},
    {"12", 12.0, 12.750, {0.180, 0.250, 0.330, 0.406, 0.375, 0.562, 0.688, 0.500, 0.844, 1.000, 1.125, 1.312, 1.000, 0.156, 0.180, 0.375, 0.500}},
    {"14", 14.0, 14.000, {0.250, 0.312, 0.375, 0.438, 0.375, 0.594, 0.750, 0.500, 0.938, 1.094, 1.250, 1.406,     0, 0.156, 0.188, 0.375, 0.500}},
    {"16", 16.0, 16.000, {0.250, 0.312, 0.375, 0.500, 0.375, 0.656, 0.844, 0.500, 1.031, 1.219, 1.438, 1.594,     0, 0.165, 0.188, 0.375, 0.500}},
    {"18", 18.0, 18.000, {0.250, 0.312, 0.438, 0.562, 0.375, 0.750, 0.938, 0.500, 1.156, 1.375, 1.562, 1.781,     0, 0.165, 0.188, 0.375, 0.500}},
    {"20", 20.0, 20.000, {0.250, 0.375, 0.500, 0.594, 0.375, 0.812, 1.031, 0.500, 1.281, 1.500, 1.750, 1.969,     0, 0.188, 0.218, 0.375, 0.500}},
    {"22", 22.0, 22.000, {0.250, 0.375, 0.500,     0, 0.375, 0.875, 1.125, 0.500, 1.375, 1.625, 1.875, 2.125,     0, 0.188, 0.218,     0,     0}},
    {"24", 24.0, 24.000, {0.250, 0.375, 0.562, 0.688, 0.375, 0.969, 1.219, 0.500, 1.531, 1.812, 2.062, 2.344,     0, 0.218, 0.250, 0.375, 0.500}},
};
// clang-format on

const SizeRow* rowOf(double nps) {
  for (const SizeRow& row : kSizes)
    if (row.nps == nps) return &row;
  return nullptr;
}

std::string joined(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) text += (i > 0 ? ", " : "") + names[i];
  return text;
}

// The listed sizes on either side of one the tables lack.
std::string nearestSizes(double nps) {
  const SizeRow* below = nullptr;
  const SizeRow* above = nullptr;
  for (const SizeRow& row : kSizes) {
    if (row.nps < nps) below = &row;
    if (row.nps > nps && !above) above = &row;
  }
  if (below && above) return std::string(below->text) + " and " + above->text;
  if (below || above) return below ? below->text : above->text;
  return std::string(kSizes[0].text) + " to " + std::end(kSizes)[-1].text;  // not a number
}

std::optional<double> wholeOf(std::string_view text) {
  if (text.empty() || text.size() > 3) return std::nullopt;
  double value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// "3/4": a fraction of whole numbers with a denominator that is not 0.
std::optional<double> fractionOf(std::string_view text) {
  const std::size_t slash = text.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const auto top = wholeOf(text.substr(0, slash));
  const auto bottom = wholeOf(text.substr(slash + 1));
  if (!top || !bottom || *bottom == 0) return std::nullopt;
  return *top / *bottom;
}

// "1.5" or "2": digits with at most one point between them.
std::optional<double> decimalOf(std::string_view text) {
  const std::size_t point = text.find('.');
  if (point == std::string_view::npos) return wholeOf(text);
  const auto whole = point == 0 ? std::optional<double>(0) : wholeOf(text.substr(0, point));
  const std::string_view digits = text.substr(point + 1);
  const auto part = wholeOf(digits);
  if (!whole || !part) return std::nullopt;
  return *whole + *part / std::pow(10.0, static_cast<double>(digits.size()));
}

// The bore to the thousandth of an inch the tables' figures are given to,
// so that 1.900 - 2 x 0.145 is 1.610 and not a hair below it.
double boreOf(double outside, double wall) {
  return std::round((outside - 2 * wall) * 1000) / 1000;
}

std::string inches(double value) {
  std::string text = std::to_string(value);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

}  // namespace

std::optional<double> nominalSizeOf(std::string_view text) {
  const std::size_t dash = text.find('-');
  if (dash != std::string_view::npos) {
    const auto whole = wholeOf(text.substr(0, dash));
    const auto fraction = fractionOf(text.substr(dash + 1));
    if (!whole || !fraction || *fraction >= 1) return std::nullopt;
    return *whole + *fraction;
  }
  if (text.find('/') != std::string_view::npos) return fractionOf(text);
  return decimalOf(text);
}

std::string nominalSizeText(double nps) {
  if (const SizeRow* row = rowOf(nps)) return row->text;
  return inches(nps);
}

std::vector<double> nominalSizes() {
  std::vector<double> sizes;
  for (const SizeRow& row : kSizes) sizes.push_back(row.nps);
  return sizes;
}

std::vector<std::string> schedulesOf(double nps) {
  std::vector<std::string> names;
  if (const SizeRow* row = rowOf(nps))
    for (std::size_t i = 0; i < kSchedules.size(); ++i)
      if (row->walls[i] > 0) names.emplace_back(kSchedules[i]);
  return names;
}

Lookup<PipeBore> pipeBore(double nps, std::string_view schedule) {
  const SizeRow* row = rowOf(nps);
  if (!row)
    return {std::nullopt, "the pipe tables have no NPS " + nominalSizeText(nps) +
                              "; the nearest they hold: " + nearestSizes(nps)};
  for (std::size_t i = 0; i < kSchedules.size(); ++i)
    if (schedule == kSchedules[i] && row->walls[i] > 0)
      return {PipeBore{row->outside, row->walls[i], boreOf(row->outside, row->walls[i])}, {}};
  return {std::nullopt, "the pipe tables have no schedule \"" + std::string(schedule) +
                            "\" for NPS " + row->text +
                            "; its schedules: " + joined(schedulesOf(nps))};
}

// Roughness. Moody, L. F., "Friction factors for pipe flow", Transactions of
// the ASME 66 (1944) 671-684, the table of his chart (figures in feet, here
// in inches); Cengel, Y. A. and Cimbala, J. M., Fluid Mechanics: Fundamentals
// and Applications, McGraw-Hill, table 8-2 (0.002 mm for
// stainless steel, here 0.00008 in).
const std::vector<Material>& materials() {
  static const std::vector<Material> table = [] {
    constexpr const char* moody = "Moody (1944), Trans. ASME 66, chart table";
    constexpr const char* cengel = "Cengel and Cimbala, Fluid Mechanics, table 8-2";
    const auto one = [](const char* name, double in, const char* source) {
      return Material{name, in, in, in, source};
    };
    const auto range = [](const char* name, double least, double most, const char* source) {
      return Material{name, std::sqrt(least * most), least, most, source};
    };
    return std::vector<Material>{
        one("commercial_steel", 0.0018, moody),
        one("wrought_iron", 0.0018, moody),
        one("stainless_steel", 0.00008, cengel),
        one("drawn_tubing", 0.00006, moody),
        one("copper", 0.00006, moody),
        one("brass", 0.00006, moody),
        one("glass", 0.00006, moody),
        one("galvanized_iron", 0.006, moody),
        one("cast_iron", 0.0102, moody),
        one("asphalted_cast_iron", 0.0048, moody),
        one("pvc", 0, cengel),
        one("plastic", 0, cengel),
        range("concrete", 0.012, 0.12, moody),
        range("wood_stave", 0.0072, 0.036, moody),
        range("riveted_steel", 0.036, 0.36, moody),
    };
  }();
  return table;
}

Lookup<Material> materialNamed(std::string_view name) {
  std::vector<std::string> names;
  for (const Material& material : materials()) {
    if (name == material.name) return {material, {}};
    names.emplace_back(material.name);
  }
  return {std::nullopt,
          "no material \"" + std::string(name) + "\"; the materials: " + joined(names)};
}

}  // namespace kirnov
