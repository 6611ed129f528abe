#include "program/driver.h"

#include <ctime>
#include <optional>

#include "calculation/pass.h"
#include "console/console.h"
#include "console/dialogue.h"
#include "data/results_table.h"
#include "model/exit_status.h"
#include "model/format.h"
#include "model/model.h"
#include "model/reader.h"
#include "model/version.h"
#include "screens/editing.h"
#include "screens/files.h"

namespace kirnov {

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

void takeSystemDate(DriverState& driver) { driver.dateLine = todaysResultsDateLine(); }

// The start menu's answer as typed: A, B or C in either case.
char askStartChoice(Session& session) {
  for (;;) {
    session.console.moveCursor(1, 10);
    session.console.writeLine("       WOULD YOU LIKE TO : A) START NEW ANALYSIS ");
    session.console.writeLine("                           B) READ LAST CONFIGURATION FILE");
    session.console.writeLine("                           C) READ PREVIOUS CONFIGURATION FILE");
    session.console.writeLineEnd();
    const char answer =
        tryLetterMenuLine(session.console, "                           ? ", "ABCabc");
    if (answer != 0) return answer;
  }
}

// The end the screens ask for, if any: only the driver ends the program.
void endIfAsked(Session& session, const std::optional<ProgramEnd>& end) {
  if (end) session.console.endProgram(end->status, end->message);
}

// A: a new system typed in; B: LAST.CFG read; C: a saved configuration the
// user names from the listing.
void startAnalysis(Session& session, char choice) {
  if (asciiUpper(choice) == 'A') {
    enterSystemParameters(session);
    enterElements(session);
    return;
  }
  endIfAsked(session, readConfiguration(session, asciiUpper(choice) == 'C'));
}

}  // namespace

void showTitle(Session& session) {
  session.console.clearScreen();
  session.console.moveCursor(10, 5);
  session.console.writeLineEnd();
  session.console.writeLine("        KIRNOV  :  SYSTEM PRESSURE DROP ANALYSIS CODE ******* ");
  session.console.moveCursor(50, 21);
  session.console.writeLine("VERSION " KIRNOV_VERSION " : 4/6/91");
  session.console.writeLineEnd();
  session.console.writeLineEnd();
  session.console.writeLine("                        PRESS ENTER TO CONTINUE");
  pauseForEnter(session.console);
}

void showDisclaimer(Session& session) {
  session.console.clearScreen();
  session.console.moveCursor(1, 5);
  session.console.writeLineEnd();
  session.console.writeLine("                                   DISCLAIMER");
  session.console.moveCursor(1, 7);
  session.console.writeLineEnd();
  for (const char* line : kDisclaimerNotice) session.console.writeLine(line);
  session.console.writeLineEnd();
  session.console.writeLineEnd();
  session.console.writeLine("                             PRESS ENTER TO CONTINUE");
  pauseForEnter(session.console);
  session.console.clearScreen();
}

void setDateTexts(DriverState& driver, int year, int month, int day) {
  driver.dateLine = resultsDateLine(year, month, day);
}

bool askRerunAndSave(Session& session) {
  static constexpr const char* kRerunQuestion =
      "     RERUN ANALYSIS FOR DIFFERENT CONDITIONS (Y OR N) ? ";
  // Enter alone turns the page of a results table shown in pages.
  char answer = 0;
  for (;;) {
    answer = resultsPageCount(session) > 1
                 ? askLetterOrEnterFixedLine(session.console, kQuestionLine, kRerunQuestion, "NYny")
                 : askLetterFixedLine(session.console, kQuestionLine, kRerunQuestion, "NYny");
    if (answer != kLineEnd) break;
    showNextResultsPage(session);
  }
  clearResultsPageHint(session);
  if (asciiUpper(answer) == 'Y') return true;
  settleSaveList(session);
  return false;
}

void computeModel(Session& session, DriverState& driver) {
  if (driver.passes > 0 && sameInputs(session.model, driver.computed)) return;
  calculationPass(session.model);
  ++driver.passes;
  driver.computed = session.model;
  driver.resultsTable = resultsTableLines(session.model, driver.dateLine);
}

void runAnalysis(Session& session, DriverState& driver) {
  driver.passes = 0;
  startAnalysis(session, askStartChoice(session));
  computeModel(session, driver);
  for (;;) {
    editMenu(session);
    computeModel(session, driver);
    showResults(session, screenTableLines(driver.computed, driver.resultsTable));
    if (!askRerunAndSave(session)) break;
  }
}

int runProgram() {
  Session session;
  DriverState driver;
  session.console.start();
  showTitle(session);
  showDisclaimer(session);
  takeSystemDate(driver);
  runAnalysis(session, driver);
  endIfAsked(session, writeSaveFiles(session, driver.resultsTable));
  session.console.endProgram(kExitOk);
}

}  // namespace kirnov
