// What a run reads and writes beyond the shared file functions: the
// configurations by name or from standard input, and standard output.
#pragma once

#include <optional>
#include <string>

#include "data/pump_file.h"
#include "model/model.h"

namespace kirnov::report {

// A configuration read for a report: the system as the file holds it, or
// the message that names the file and what is wrong ("the configuration
// file X is not valid: line 3: the flow rate is not a valid number").
struct ReadConfiguration {
  std::optional<SystemModel> system;
  std::string message;
  bool unreadable = false;  // the file could not be read at all
};

// Reads and parses the configuration of a file name, or of standard input
// for "-".
ReadConfiguration readReportedConfiguration(const std::string& file);

// A pump curve read for a report: its table, or the message that names the
// file and what is wrong ("the pump curve P.CSV is not valid: line 3: the
// flows must rise from point to point").
struct ReadPumpCurve {
  std::optional<PumpTable> table;
  std::string message;
  bool unreadable = false;  // the file could not be read at all
};

// Reads and parses the pump curve of a file name, or of standard input for
// "-", as a configuration is read.
ReadPumpCurve readReportedPumpCurve(const std::string& file);

// The whole text of a configuration: a regular file by name (of the size a
// text file read whole may have), or standard input for "-" (bounded the
// same). False with the reason when it cannot be read.
bool readConfigurationFile(const std::string& file, std::string& text, std::string& reason);

// All of the text to standard output; false with the reason.
bool writeStandardOutput(const std::string& text, std::string& reason);

}  // namespace kirnov::report
