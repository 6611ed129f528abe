// The program's main sequence and the state it keeps besides the model.
#pragma once

#include <string>
#include <vector>

#include "console/dialogue.h"
#include "model/model.h"
#include "screens/files.h"
#include "screens/session.h"

namespace kirnov {

// What the driver keeps besides the session, made with it by runProgram.
struct DriverState {
  std::string dateLine = "  DATE: 01/01/00";  // of the results table, from the start-up date
  // The model as the last calculation pass found it, and the results table
  // of that pass, which the screen and the results files both show.
  SystemModel computed;
  std::vector<std::string> resultsTable;
  int passes = 0;  // calculation passes run for the analysis
};

[[nodiscard]] Asked showTitle(Session& session);
[[nodiscard]] Asked showDisclaimer(Session& session);
// The results table's date line from a year, month and day (year 1991
// gives "91", month 4 "04").
void setDateTexts(DriverState& driver, int year, int month, int day);
// The rerun question; after N the save list is settled. `rerun` true for a
// rerun.
[[nodiscard]] Asked askRerunAndSave(Session& session, bool& rerun);
// The model computed when its inputs differ from those of the last pass (or
// there was none): one calculation pass, with the results table built from it.
void computeModel(Session& session, DriverState& driver);
// From the start menu to the last rerun question: the analysis, ready for
// its files to be written, or how the program is to end before that.
std::optional<ProgramEnd> runAnalysis(Session& session, DriverState& driver);
// From the title screen to the files written: how the program is to end.
ProgramEnd runSession(Session& session, DriverState& driver);
// The whole program, from the title screen to the exit status, which main
// returns: the screens hand back how it is to end, the console draws its
// last screen and gives the terminal back.
int runProgram();

}  // namespace kirnov
