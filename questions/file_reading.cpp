#include "questions/file_reading.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "data/config_format.h"
#include "data/safe_text.h"
#include "data/text_file.h"

namespace kirnov::questions {

namespace {

// Standard input, a pipe as often as a file, read up to one byte beyond the
// bound, so that a longer input is told and never held whole.
std::optional<FileFault> readStandardInput(std::string& text) {
  text.clear();
  char buffer[8192];
  for (;;) {
    const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return FileFault{"-", std::strerror(errno)};
    if (got == 0) return std::nullopt;
    text.append(buffer, static_cast<std::size_t>(got));
    if (text.size() > kMaxReadBytes)
      return FileFault{"-", "Larger than " + std::to_string(kMaxReadBytes) + " bytes"};
  }
}

}  // namespace

std::optional<FileFault> readWholeInput(const std::string& file, std::string& text) {
  if (file == "-") return readStandardInput(text);
  return readRegularFile(file, text);
}

std::optional<ReadFault> readReportedConfiguration(const std::string& file, SystemModel& system) {
  const std::string source = file == "-" ? std::string("the configuration on standard input")
                                         : "the configuration file " + safeText(file);
  std::string text;
  if (const std::optional<FileFault> fault = readWholeInput(file, text))
    return ReadFault{"cannot read " + source + ": " + safeText(fault->reason), true};
  SystemModel read;
  if (const std::optional<ConfigurationFault> fault = parseConfiguration(text, read))
    return ReadFault{source + " is not valid: " + safeText(faultText(*fault)), false};
  system = std::move(read);
  return std::nullopt;
}

std::optional<ReadFault> readReportedPumpCurve(const std::string& file, PumpTable& table) {
  const std::string name = "the pump curve " + safeText(file);
  std::string text;
  if (const std::optional<FileFault> fault = readWholeInput(file, text))
    return ReadFault{"cannot read " + name + ": " + safeText(fault->reason), true};
  PumpTable read;
  if (const std::optional<PumpTableFault> fault = parsePumpTable(text, read))
    return ReadFault{name + " is not valid: " + safeText(fault->text), false};
  table = std::move(read);
  return std::nullopt;
}

}  // namespace kirnov::questions
