// The program has no C++ streams: their start-up (the standard streams and
// the locale behind them) would cost more memory than the rest of the
// program's first screen. Output goes through stdio and the terminal's
// descriptor.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "model/exit_status.h"
#include "model/standard_streams.h"
#include "program/command_line.h"
#include "program/driver.h"

namespace {

bool writeTo(std::FILE* stream, const std::string& text) {
  return std::fwrite(text.data(), 1, text.size(), stream) == text.size() &&
         std::fflush(stream) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Before any file is opened, so that none takes the place of a closed
  // standard descriptor.
  if (!kirnov::prepareStandardDescriptors()) return kirnov::kExitFileFailure;
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  std::string out;
  std::string err;
  if (const auto status = kirnov::handleCommandLine(arguments, out, err)) {
    if (!writeTo(stdout, out)) {
      writeTo(stderr, "kirnov: cannot write to standard output\n");
      return kirnov::kExitFileFailure;
    }
    if (!writeTo(stderr, err)) return kirnov::kExitFileFailure;
    return *status;
  }
  return kirnov::runProgram();
}
