// The yardstick of kirnov-report's system curve: the calculation library's
// element formulas in a bare loop over the flows, printing the CSV that
// `kirnov-report --format csv --curve FROM:TO:N FILE` prints, and nothing
// more: no options, no report data, no jump test, no warnings.
//
//   curve_baseline FILE FROM TO N
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "calculation/calculation.h"
#include "data/config_format.h"
#include "model/write_all.h"

namespace {

void appendNumber(std::string& out, double value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: curve_baseline FILE FROM TO N\n");
    return 64;
  }
  const std::string file = argv[1];
  const double from = std::strtod(argv[2], nullptr);
  const double to = std::strtod(argv[3], nullptr);
  const int points = std::atoi(argv[4]);
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  kirnov::SystemModel system;
  if (kirnov::parseConfiguration(text.str(), system)) return 2;

  kirnov::FluidState fluid = kirnov::fluidOf(system);
  std::string out = "file,mass_flow_lbm_s,total_drop_psid\r\n";
  for (int i = 0; i < points; ++i) {
    fluid.massFlow = std::lerp(from, to, static_cast<double>(i) / (points - 1));
    double total = 0;
    for (int e = 1; e <= system.elementCount; ++e) {
      kirnov::Element& element = system.elements[static_cast<std::size_t>(e)];
      kirnov::computeElement(fluid, element);
      total = total + element.result.drop;
    }
    out += file;
    out += ',';
    appendNumber(out, fluid.massFlow);
    out += ',';
    appendNumber(out, total);
    out += "\r\n";
  }
  return kirnov::writeAll(STDOUT_FILENO, out.data(), out.size()) ? 0 : 1;
}
