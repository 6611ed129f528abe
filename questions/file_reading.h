// The files a question reads: a configuration or a pump curve, by name or
// from standard input for "-".
#pragma once

#include <optional>
#include <string>

#include "data/fault.h"
#include "data/pump_file.h"
#include "model/model.h"

namespace kirnov::questions {

// Why a file of a question gives nothing: the message names the file and
// what is wrong ("the configuration file X is not valid: line 3: the flow
// rate is not a valid number").
struct ReadFault {
  std::string message;
  bool unreadable = false;  // the file could not be read at all
};

// Reads and parses the configuration of a file name, or of standard input
// for "-", into the system as the file holds it.
std::optional<ReadFault> readReportedConfiguration(const std::string& file, SystemModel& system);

// Reads and parses the pump curve of a file name, or of standard input for
// "-", as a configuration is read.
std::optional<ReadFault> readReportedPumpCurve(const std::string& file, PumpTable& table);

// The whole text of a regular file by name (of the size a text file read
// whole may have), or of standard input for "-" (bounded the same).
std::optional<FileFault> readWholeInput(const std::string& file, std::string& text);

}  // namespace kirnov::questions
