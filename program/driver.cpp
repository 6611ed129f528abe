#include "program/driver.h"

#include <cstdlib>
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

// The end of the process: Ctrl-C's, at once, and the program's own at its
// end (main returns the status).
[[noreturn]] void endProcess(int status) { std::exit(status); }

void takeSystemDate(DriverState& driver) { driver.dateLine = todaysResultsDateLine(); }

// The start menu's answer as typed: A, B or C in either case.
Asked askStartChoice(Session& session, char& answer) {
  for (;;) {
    session.console.moveCursor(1, 10);
    session.console.writeLine("       WOULD YOU LIKE TO : A) START NEW ANALYSIS ");
    session.console.writeLine("                           B) READ LAST CONFIGURATION FILE");
    session.console.writeLine("                           C) READ PREVIOUS CONFIGURATION FILE");
    session.console.writeLineEnd();
    if (const Asked unanswered =
            tryLetterMenuLine(session.console, "                           ? ", "ABCabc", answer))
      return unanswered;
    if (answer != 0) return std::nullopt;
  }
}

// The end of the program for a question left unanswered. Only the end of
// input comes this far: a back-out is taken by the review menu.
std::optional<ProgramEnd> endOf(const Asked& unanswered) {
  if (!unanswered) return std::nullopt;
  return inputEndedEnd();
}

// A: a new system typed in; B: LAST.CFG read; C: a saved configuration the
// user names from the listing.
std::optional<ProgramEnd> startAnalysis(Session& session) {
  char choice = 0;
  if (const Asked unanswered = askStartChoice(session, choice)) return endOf(unanswered);
  if (asciiUpper(choice) == 'A') {
    if (const Asked unanswered = enterSystemParameters(session)) return endOf(unanswered);
    return endOf(enterElements(session));
  }
  return readConfiguration(session, asciiUpper(choice) == 'C');
}

}  // namespace

Asked showTitle(Session& session) {
  session.console.clearScreen();
  session.console.moveCursor(10, 5);
  session.console.writeLineEnd();
  session.console.writeLine("        KIRNOV  :  SYSTEM PRESSURE DROP ANALYSIS CODE ******* ");
  session.console.moveCursor(50, 21);
  session.console.writeLine("VERSION " KIRNOV_VERSION " : 4/6/91");
  session.console.writeLineEnd();
  session.console.writeLineEnd();
  session.console.writeLine("                        PRESS ENTER TO CONTINUE");
  return pauseForEnter(session.console);
}

Asked showDisclaimer(Session& session) {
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
  if (const Asked unanswered = pauseForEnter(session.console)) return unanswered;
  session.console.clearScreen();
  return std::nullopt;
}

void setDateTexts(DriverState& driver, int year, int month, int day) {
  driver.dateLine = resultsDateLine(year, month, day);
}

Asked askRerunAndSave(Session& session, bool& rerun) {
  static constexpr const char* kRerunQuestion =
      "     RERUN ANALYSIS FOR DIFFERENT CONDITIONS (Y OR N) ? ";
  // Enter alone turns the page of a results table shown in pages.
  char answer = 0;
  for (;;) {
    const Asked unanswered =
        resultsPageCount(session) > 1
            ? askLetterOrEnterFixedLine(session.console, kQuestionLine, kRerunQuestion, "NYny",
                                        answer)
            : askLetterFixedLine(session.console, kQuestionLine, kRerunQuestion, "NYny", answer);
    if (unanswered) return unanswered;
    if (answer != kLineEnd) break;
    showNextResultsPage(session);
  }
  clearResultsPageHint(session);
  rerun = asciiUpper(answer) == 'Y';
  if (rerun) return std::nullopt;
  return settleSaveList(session);
}

void computeModel(Session& session, DriverState& driver) {
  if (driver.passes > 0 && sameInputs(session.model, driver.computed)) return;
  calculationPass(session.model);
  ++driver.passes;
  driver.computed = session.model;
  driver.resultsTable = resultsTableLines(session.model, driver.dateLine);
}

std::optional<ProgramEnd> runAnalysis(Session& session, DriverState& driver) {
  driver.passes = 0;
  if (auto end = startAnalysis(session)) return end;
  computeModel(session, driver);
  for (;;) {
    if (const Asked unanswered = editMenu(session)) return endOf(unanswered);
    computeModel(session, driver);
    showResults(session, screenTableLines(driver.computed, driver.resultsTable));
    bool rerun = false;
    if (const Asked unanswered = askRerunAndSave(session, rerun)) return endOf(unanswered);
    if (!rerun) return std::nullopt;
  }
}

ProgramEnd runSession(Session& session, DriverState& driver) {
  if (const Asked unanswered = showTitle(session)) return *endOf(unanswered);
  if (const Asked unanswered = showDisclaimer(session)) return *endOf(unanswered);
  takeSystemDate(driver);
  if (auto end = runAnalysis(session, driver)) return *end;
  if (auto end = writeSaveFiles(session, driver.resultsTable)) return *end;
  return ProgramEnd{kExitOk, {}};
}

int runProgram() {
  Session session;
  DriverState driver;
  session.console.start(endProcess);
  const ProgramEnd end = runSession(session, driver);
  session.console.finish(end.status, end.message);
  // Only here does the program end: main returns the status.
  return end.status;
}

}  // namespace kirnov
