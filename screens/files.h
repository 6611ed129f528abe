// The results report and the configuration files of the interactive
// program, with their names.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "console/dialogue.h"
#include "data/text_file.h"
#include "screens/session.h"

namespace kirnov {

// How the program is to end, for the driver to carry out: the exit status
// and the message for standard error. The screens say what ends the program;
// only the driver ends it.
struct ProgramEnd {
  int status;
  std::string message;
};

// The results table (the lines of resultsTableLines) on the screen. A table
// too long for the screen shows its first page.
void showResults(Session& session, std::vector<std::string> table);
// Pages of the table on the screen: 1 when it is shown whole.
int resultsPageCount(Session& session);
// The next page of the table (after the last, the first).
void showNextResultsPage(Session& session);
// Takes the page hint off the screen once the pages are done with.
void clearResultsPageHint(Session& session);
// The files of the save list: the configuration file of each name, then
// its results file (the table shown, its date line naming the file), the
// names of LAST first. All are written before any of them replaces an earlier file, so
// that they always belong to the same analysis: for a file that cannot be
// written, none of them is changed and the end of the program is returned.
std::optional<ProgramEnd> writeSaveFiles(Session& session, const std::vector<std::string>& table);

// named: the configuration the user names after the listing; otherwise LAST.
// The end of the program when no configuration is read (the user gives up
// on a file that cannot be opened, the file is not valid, or the input
// ends).
std::optional<ProgramEnd> readConfiguration(Session& session, bool named);
// Fills the model from the content of a configuration file as
// readConfiguration does once the file is open; for a content that is not
// valid, the end of the program with a message naming fileName.
std::optional<ProgramEnd> loadConfigurationText(Session& session, const std::string& content,
                                                const std::string& fileName);

// The end of the program for a file that could not be written.
ProgramEnd fileFailureEnd(const FileFault& fault);
// The end of the program when a question is left unanswered at the end of
// the input: nothing is saved.
ProgramEnd inputEndedEnd();

// After the answer N to the rerun question: the save question and the
// unique name, which settle the save list.
[[nodiscard]] Asked settleSaveList(Session& session);
// A unique name whose files cannot be written is refused with the reason
// and asked again.
[[nodiscard]] Asked chooseUniqueName(Session& session);
// The unique name asked on the question line; `whole` false when more was
// typed than a line holds (the name is then left empty).
[[nodiscard]] Asked promptFileName(Session& session, bool& whole);
bool configFileExists(Session& session);
// The saved configurations, then the name the user types (no extension):
// none when more was typed than a line holds.
[[nodiscard]] Asked listConfigurations(Session& session, std::optional<std::string>& name);

}  // namespace kirnov
