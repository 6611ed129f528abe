// The yardstick of kirnov-report's sweep and size search: the calculation
// library's element formulas in a bare loop, and nothing more (no options,
// no report data, no warnings). It prints what kirnov-report prints for the
// same question, so that the two are seen to do the same work.
//
//   sweep_baseline sweep FILE N FIELD FROM TO COUNT
//       the CSV of `kirnov-report --format csv --sweep N.FIELD=FROM:TO:COUNT FILE`
//   sweep_baseline size FILE N FIELD P
//       the value of `kirnov-report --size N.FIELD --for-drop P FILE`: the
//       same row of 41 values from a quarter to four times the file's, then
//       bisection in ratio until the drop is within 0.01 psi and 0.1 % of P
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "calculation/calculation.h"
#include "calculation/kinds.h"
#include "data/config_format.h"
#include "model/write_all.h"

namespace {

void appendNumber(std::string& out, double value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

double totalDrop(kirnov::SystemModel& system, const kirnov::FluidState& fluid) {
  double total = 0;
  for (int e = 1; e <= system.elementCount; ++e) {
    kirnov::Element& element = system.elements[static_cast<std::size_t>(e)];
    kirnov::computeElement(fluid, element);
    total = total + element.result.drop;
  }
  return total;
}

bool meets(double drop, double allowed) {
  const double miss = std::fabs(drop - allowed);
  return miss < 0.01 && miss < 0.001 * allowed;
}

int writeOut(const std::string& out) {
  return kirnov::writeAll(STDOUT_FILENO, out.data(), out.size()) ? 0 : 1;
}

int sweep(const std::string& file, kirnov::SystemModel& system, int n, double& field,
          const char* key, double from, double to, int count) {
  const kirnov::FluidState fluid = kirnov::fluidOf(system);
  std::string out = "file,element,";
  out += key;
  out += "_in,mass_flow_lbm_s,total_drop_psid\r\n";
  for (int i = 0; i < count; ++i) {
    field = std::lerp(from, to, static_cast<double>(i) / (count - 1));
    const double total = totalDrop(system, fluid);
    out += file + ',' + std::to_string(n) + ',';
    appendNumber(out, field);
    out += ',';
    appendNumber(out, fluid.massFlow);
    out += ',';
    appendNumber(out, total);
    out += "\r\n";
  }
  return writeOut(out);
}

int size(kirnov::SystemModel& system, double& field, double allowed) {
  const kirnov::FluidState fluid = kirnov::fluidOf(system);
  const double centre = field;
  const double step = std::pow(16.0, 1.0 / 40);
  double values[41], drops[41];
  for (int i = 0; i < 41; ++i) {
    values[i] = i == 20 ? centre : i == 40 ? centre * 4 : centre / 4 * std::pow(step, i);
    field = values[i];
    drops[i] = totalDrop(system, fluid);
  }
  int k = 0;
  while (k < 40 && (drops[k] - allowed) * (drops[k + 1] - allowed) > 0) ++k;
  if (k == 40) return 4;
  double low = values[k], high = values[k + 1];
  const bool lowBelow = drops[k] < allowed;
  for (int i = 0; i < 200; ++i) {
    const double middle = std::sqrt(low * high);
    field = middle;
    const double drop = totalDrop(system, fluid);
    if (meets(drop, allowed)) {
      std::string out;
      appendNumber(out, middle);
      return writeOut(out + "\n");
    }
    ((drop < allowed) == lowBelow ? low : high) = middle;
  }
  return 4;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (!((mode == "sweep" && argc == 8) || (mode == "size" && argc == 6))) {
    std::fprintf(stderr,
                 "usage: sweep_baseline sweep FILE N FIELD FROM TO COUNT\n"
                 "       sweep_baseline size FILE N FIELD P\n");
    return 64;
  }
  const std::string file = argv[2];
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  kirnov::SystemModel system;
  if (kirnov::parseConfiguration(text.str(), system)) return 2;
  const int n = std::atoi(argv[3]);
  if (n < 1 || n > system.elementCount) return 64;
  kirnov::Element& element = system.elements[static_cast<std::size_t>(n)];
  const kirnov::InputField* input =
      kirnov::findField(*kirnov::findKind(element.kindLetter), argv[4]);
  if (!input) return 64;
  double& field = element.*(input->member);
  if (mode == "sweep")
    return sweep(file, system, n, field, argv[4], std::strtod(argv[5], nullptr),
                 std::strtod(argv[6], nullptr), std::atoi(argv[7]));
  return size(system, field, std::strtod(argv[5], nullptr));
}
