#include "program/driver.h"

#include <ctime>
#include <optional>

#include "calculation/pass.h"
#include "console/console.h"
#include "console/dialogue.h"
#include "console/session.h"
#include "data/results_table.h"
#include "model/exit_status.h"
#include "model/format.h"
#include "model/model.h"
#include "model/reader.h"
#include "model/version.h"
#include "screens/editing.h"
#include "screens/files.h"

namespace kirnov {

DriverState driver;

namespace {

// The notice of the disclaimer screen: eleven lines, each indented by six
// blanks and at most 78 characters long.
constexpr const char* kDisclaimerNotice[] = {
    "      The author makes no warranty of any kind as to the contents of this",
    "      software. All implied warranties of its suitability for a specific",
    "      application are disclaimed; its suitability must be determined by",
    "      the user. All implied warranties of the accuracy of any output are",
    "      disclaimed; judging the accuracy and applicability of the output is",
    "      the responsibility of the user. The author takes no responsibility",
    "      for the use of this program: by using it, the user agrees to hold",
    "      the author blameless for any damages resulting from its use.",
    "      The author may update or change this program at any time without",
    "      any obligation to notify anyone of the update or change.",
    "      Use this program only if you accept these terms.",
};

void takeSystemDate() { driver.dateLine = todaysResultsDateLine(); }

// The start menu's answer as typed: A, B or C in either case.
char askStartChoice() {
  for (;;) {
    moveCursor(1, 10);
    writeLine("       WOULD YOU LIKE TO : A) START NEW ANALYSIS ");
    writeLine("                           B) READ LAST CONFIGURATION FILE");
    writeLine("                           C) READ PREVIOUS CONFIGURATION FILE");
    writeLineEnd();
    const char answer = tryLetterMenuLine("                           ? ", "ABCabc");
    if (answer != 0) return answer;
  }
}

// The end the screens ask for, if any: only the driver ends the program.
void endIfAsked(const std::optional<ProgramEnd>& end) {
  if (end) endProgram(end->status, end->message);
}

// A: a new system typed in; B: LAST.CFG read; C: a saved configuration the
// user names from the listing.
void startAnalysis(char choice) {
  if (asciiUpper(choice) == 'A') {
    enterSystemParameters();
    enterElements();
    return;
  }
  endIfAsked(readConfiguration(asciiUpper(choice) == 'C'));
}

}  // namespace

void showTitle() {
  clearScreen();
  moveCursor(10, 5);
  writeLineEnd();
  writeLine("        KIRNOV  :  SYSTEM PRESSURE DROP ANALYSIS CODE ******* ");
  moveCursor(50, 21);
  writeLine("VERSION " KIRNOV_VERSION " : 4/6/91");
  writeLineEnd();
  writeLineEnd();
  writeLine("                        PRESS ENTER TO CONTINUE");
  pauseForEnter();
}

void showDisclaimer() {
  clearScreen();
  moveCursor(1, 5);
  writeLineEnd();
  writeLine("                                   DISCLAIMER");
  moveCursor(1, 7);
  writeLineEnd();
  for (const char* line : kDisclaimerNotice) writeLine(line);
  writeLineEnd();
  writeLineEnd();
  writeLine("                             PRESS ENTER TO CONTINUE");
  pauseForEnter();
  clearScreen();
}

void setDateTexts(int year, int month, int day) {
  driver.dateLine = resultsDateLine(year, month, day);
}

std::string resultsDate() { return driver.dateLine; }

bool askRerunAndSave() {
  static constexpr const char* kRerunQuestion =
      "     RERUN ANALYSIS FOR DIFFERENT CONDITIONS (Y OR N) ? ";
  // Enter alone turns the page of a results table shown in pages.
  char answer = 0;
  for (;;) {
    answer = resultsPageCount() > 1
                 ? askLetterOrEnterFixedLine(kQuestionLine, kRerunQuestion, "NYny")
                 : askLetterFixedLine(kQuestionLine, kRerunQuestion, "NYny");
    if (answer != kLineEnd) break;
    showNextResultsPage();
  }
  clearResultsPageHint();
  if (asciiUpper(answer) == 'Y') return true;
  settleSaveList();
  return false;
}

void computeModel() {
  if (driver.passes > 0 && sameInputs(model, driver.computed)) return;
  calculationPass(model);
  ++driver.passes;
  driver.computed = model;
  driver.resultsTable = resultsTableLines(model, resultsDate());
}

void runAnalysis() {
  driver.passes = 0;
  startAnalysis(askStartChoice());
  computeModel();
  for (;;) {
    editMenu();
    computeModel();
    showResults(screenTableLines(driver.computed, driver.resultsTable));
    if (!askRerunAndSave()) break;
  }
}

int runProgram() {
  startConsole();
  showTitle();
  showDisclaimer();
  takeSystemDate();
  runAnalysis();
  endIfAsked(writeSaveFiles(driver.resultsTable));
  endProgram(kExitOk);
}

}  // namespace kirnov
