// The program's main sequence and the state it keeps besides the model.
#pragma once

#include <string>

namespace kirnov {

struct DriverState {
  std::string monthText = "01";  // date of the results header
  std::string dayText = "01";
  std::string yearText = "00";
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
// The whole program, from the title screen to the exit status.
int runProgram();

}  // namespace kirnov
