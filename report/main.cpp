#include "report/report_run.h"

int main(int argc, char** argv) { return kirnov::report::runReport(argc, argv); }
