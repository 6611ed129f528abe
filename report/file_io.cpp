#include "report/file_io.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "data/config_format.h"
#include "data/safe_text.h"
#include "data/text_file.h"

namespace kirnov::report {

namespace {

bool failed(std::string& reason, int error) {
  reason = std::strerror(error);
  return false;
}

// Standard input, a pipe as often as a file, read up to one byte beyond the
// bound, so that a longer input is told and never held whole.
bool readStandardInput(std::string& text, std::string& reason) {
  text.clear();
  char buffer[8192];
  for (;;) {
    const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return failed(reason, errno);
    if (got == 0) return true;
    text.append(buffer, static_cast<std::size_t>(got));
    if (text.size() > kMaxReadBytes) {
      reason = "Larger than " + std::to_string(kMaxReadBytes) + " bytes";
      return false;
    }
  }
}

}  // namespace

bool readConfigurationFile(const std::string& file, std::string& text, std::string& reason) {
  if (file == "-") return readStandardInput(text, reason);
  const std::optional<FileFault> fault = readRegularFile(file, text);
  if (fault) reason = fault->reason;
  return !fault;
}

ReadConfiguration readReportedConfiguration(const std::string& file) {
  const std::string source = file == "-" ? std::string("the configuration on standard input")
                                         : "the configuration file " + safeText(file);
  ReadConfiguration read;
  std::string text, reason;
  if (!readConfigurationFile(file, text, reason)) {
    read.message = "cannot read " + source + ": " + safeText(reason);
    read.unreadable = true;
    return read;
  }
  SystemModel system;
  if (const std::optional<ConfigurationFault> fault = parseConfiguration(text, system)) {
    read.message = source + " is not valid: " + safeText(faultText(*fault));
    return read;
  }
  read.system = std::move(system);
  return read;
}

ReadPumpCurve readReportedPumpCurve(const std::string& file) {
  const std::string name = "the pump curve " + safeText(file);
  ReadPumpCurve read;
  std::string text, reason;
  if (!readConfigurationFile(file, text, reason)) {
    read.message = "cannot read " + name + ": " + safeText(reason);
    read.unreadable = true;
    return read;
  }
  PumpTable table;
  if (const std::optional<PumpTableFault> fault = parsePumpTable(text, table)) {
    read.message = name + " is not valid: " + safeText(fault->text);
    return read;
  }
  read.table = std::move(table);
  return read;
}

bool writeStandardOutput(const std::string& text, std::string& reason) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t written = ::write(STDOUT_FILENO, text.data() + done, text.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return failed(reason, errno);
    done += static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace kirnov::report
