#include "program/command_line.h"

#include <string>

#include "model/ascii.h"
#include "model/exit_status.h"
#include "model/version.h"

namespace kirnov {

namespace {

constexpr std::string_view kUsage =
    "usage: kirnov [--help | --version]\n"
    "\n"
    "kirnov computes the steady pressure drop of a fluid flowing in series\n"
    "through a chain of up to 40 flow elements. Run it without arguments in a\n"
    "terminal of at least 80 columns by 25 lines; it reads and writes its files\n"
    "(LAST.CFG, LAST.PDD and those of the names you give) in the current\n"
    "directory. With standard input or output not a terminal, it reads typed\n"
    "lines from standard input and writes its screens to standard output.\n"
    "\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n";

// An argument as it can be shown on a terminal: bytes outside printable
// ASCII become '?'.
std::string shown(std::string_view argument) {
  std::string text;
  for (const char c : argument) {
    const auto byte = static_cast<unsigned char>(c);
    text.push_back(isPrintableAscii(byte) ? c : '?');
  }
  return text;
}

}  // namespace

std::optional<int> handleCommandLine(std::span<const std::string_view> arguments, std::string& out,
                                     std::string& err) {
  if (arguments.empty()) return std::nullopt;
  if (arguments.size() == 1 && arguments[0] == "--help") {
    out += kUsage;
    return kExitOk;
  }
  if (arguments.size() == 1 && arguments[0] == "--version") {
    out += std::string("kirnov ") + KIRNOV_VERSION + "\n";
    return kExitOk;
  }
  for (const std::string_view argument : arguments) {
    if (argument != "--help" && argument != "--version") {
      err += "kirnov: unknown argument '" + shown(argument) + "' (see kirnov --help)\n";
      return kExitUsage;
    }
  }
  err += "kirnov: too many arguments: --help and --version each come alone\n";
  return kExitUsage;
}

}  // namespace kirnov
