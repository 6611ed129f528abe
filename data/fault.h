// How the data layer reports what goes wrong: by the value it returns, never
// by an exception, never by ending the process, never on the console.
//
// Every function of the layer that can fail returns std::optional<F> of the
// fault type F of its work: nothing when the work is done, the fault
// otherwise. What the work makes goes into an object the caller hands it.
// The layer keeps to this one shape because its callers differ in what a
// fault means to them: the interactive program turns a fault into a line of
// its screen or into the end of the program, the report tool into a message
// and an exit status, the Python module into an exception. A returned value
// leaves that choice to each of them, costs nothing on the path that works,
// and keeps what the work has done so far (a configuration parsed up to its
// faulty line, a file that must still be removed) in the caller's object,
// where an exception or a value in place of the product would lose it.
//
// The fault types: FileFault (here) for a file that cannot be read or
// written, ConfigurationFault (data/config_format.h) and PumpTableFault
// (data/pump_file.h) for a text that is no valid file of its kind. A
// program error that no input can cause (a unit the program's own code
// names and the table lacks) is not a fault: it stays a logic_error.
#pragma once

#include <string>

namespace kirnov {

// A file that could not be read or written.
struct FileFault {
  std::string path;    // as named
  std::string reason;  // "Permission denied"
};

// The fault of a write as the messages give it: "cannot write the file
// PUMP1.CFG: Permission denied".
std::string writeFaultText(const FileFault& fault);

}  // namespace kirnov
