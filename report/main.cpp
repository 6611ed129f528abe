#include "model/exit_status.h"
#include "model/standard_streams.h"
#include "report/report_run.h"

int main(int argc, char** argv) {
  // Before any file is opened, so that none takes the place of a closed
  // standard descriptor.
  if (!kirnov::prepareStandardDescriptors()) return kirnov::kExitFileFailure;
  return kirnov::report::runReport(argc, argv);
}
