// The program has no C++ streams: their start-up (the standard streams and
// the locale behind them) would cost more memory than the rest of the
// program's first screen. Output goes through stdio and the terminal's
// descriptor.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "program/command_line.h"
#include "program/driver.h"

namespace {

void writeTo(std::FILE* stream, const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stream);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  std::string out;
  std::string err;
  if (const auto status = kirnov::handleCommandLine(arguments, out, err)) {
    writeTo(stdout, out);
    writeTo(stderr, err);
    return *status;
  }
  return kirnov::runProgram();
}
