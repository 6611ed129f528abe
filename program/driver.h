// The program's main sequence and the state it keeps besides the model.
#pragma once

#include <string>
#include <vector>

#include "model/model.h"

namespace kirnov {

struct DriverState {
  std::string dateLine = "  DATE: 01/01/00";  // of the results table, from the start-up date
  // The model as the last calculation pass found it, and the results table
  // of that pass, which the screen and the results files both show.
  SystemModel computed;
  std::vector<std::string> resultsTable;
  int passes = 0;  // calculation passes run for the analysis
};

extern DriverState driver;

void showTitle();
void showDisclaimer();
// Date texts from a year, month and day (year 1991 gives "91", month 4 "04").
void setDateTexts(int year, int month, int day);
// The results table's date line of the date texts.
std::string resultsDate();
// The rerun question; after N the configurations are saved. True for a rerun.
bool askRerunAndSave();
// The model computed when its inputs differ from those of the last pass (or
// there was none): one calculation pass, with the results table built from it.
void computeModel();
// From the start menu to the last rerun question: the analysis, ready for
// its files to be written.
void runAnalysis();
// The whole program, from the title screen to the exit status.
int runProgram();

}  // namespace kirnov
