// The results table on the screen after every calculation, and in one
// results file per name of the save list at the end.
#include <string>
#include <vector>

#include "calc/pass.h"
#include "core/console.h"
#include "core/model.h"
#include "core/session.h"
#include "files/files.h"
#include "files/results_table.h"
#include "files/text_file.h"

namespace kirnov {

void showResults(const std::string& dateLine) {
  clearScreen();
  pressureProfile(model);
  for (const std::string& line : resultsTableLines(model, dateLine)) {
    writeText(line);
    writeLineEnd();
  }
  // The rerun question takes its line at the foot of the screen. A table
  // that reaches that line moves up one more, so that the question hides
  // none of its rows.
  if (cursorLine() > kQuestionLine) writeLineEnd();
}

void writeResultsFiles(const std::string& dateLine) {
  // Both files name the last entry of the save list: the unique name when
  // one was given, otherwise LAST.
  const std::string namedDateLine =
      dateLine + "                   FILE NAME = " +
      model.configName[static_cast<std::size_t>(model.saveCount - 1)] + ".PDD";
  try {
    for (std::size_t i = 0; i < static_cast<std::size_t>(model.saveCount); ++i) {
      TextFileOutput file(model.configName[i] + ".PDD");
      clearScreen();
      pressureProfile(model);
      file.commit(resultsTableLines(model, namedDateLine));
    }
  } catch (const TextFileError& error) {
    endForFileFailure(error);
  }
}

}  // namespace kirnov
