// The results table on the screen after every calculation, and in one
// results file per name of the save list at the end.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "console/dialogue.h"
#include "data/config_format.h"
#include "data/results_table.h"
#include "data/text_file.h"
#include "model/model.h"
#include "screens/files.h"
#include "screens/session.h"

namespace kirnov {

namespace {

// The table's heading: the banner, the date, the fluid data, the totals and
// the column heads, down to the empty line above the rows.
constexpr std::size_t kHeadingLines = 9;
// The rerun question takes line 24: a table of up to 23 lines is shown
// whole above it. A longer one is shown in pages, each with the heading
// and the next 14 of the lines below it (rows, then the notes), and the
// page hint on line 25, under the question.
constexpr std::size_t kWholeTableLines = kScreenLines - 2;
constexpr std::size_t kBodyLinesPerPage = kWholeTableLines - kHeadingLines;

void drawResultsPage(Session& session) {
  session.console.clearScreen();
  if (resultsPageCount(session) == 1) {
    for (const std::string& line : session.results.table) session.console.writeLine(line);
    return;
  }
  for (std::size_t i = 0; i < kHeadingLines; ++i)
    session.console.writeLine(session.results.table[i]);
  const std::size_t first =
      kHeadingLines + static_cast<std::size_t>(session.results.page) * kBodyLinesPerPage;
  const std::size_t end = std::min(session.results.table.size(), first + kBodyLinesPerPage);
  for (std::size_t i = first; i < end; ++i) session.console.writeLine(session.results.table[i]);
  session.console.moveCursor(1, kScreenLines);
  session.console.writeText(pageHint(session.results.page + 1, resultsPageCount(session)));
}

}  // namespace

void showResults(Session& session, std::vector<std::string> table) {
  session.console.clearScreen();
  session.results.table = std::move(table);
  session.results.page = 0;
  drawResultsPage(session);
}

int resultsPageCount(Session& session) {
  if (session.results.table.size() <= kWholeTableLines) return 1;
  const std::size_t body = session.results.table.size() - kHeadingLines;
  return static_cast<int>((body + kBodyLinesPerPage - 1) / kBodyLinesPerPage);
}

void showNextResultsPage(Session& session) {
  session.results.page = (session.results.page + 1) % resultsPageCount(session);
  drawResultsPage(session);
}

void clearResultsPageHint(Session& session) {
  if (resultsPageCount(session) == 1) return;
  session.console.moveCursor(1, kScreenLines);
  session.console.clearToLineEnd();
}

namespace {

// The lock file of the saves in the current directory.
constexpr char kSaveLockName[] = ".LAST.LCK";

}  // namespace

std::optional<ProgramEnd> writeSaveFiles(Session& session, const std::vector<std::string>& table) {
  // Both results files name the last entry of the save list: the unique
  // name when one was given, otherwise LAST.
  const std::size_t count = static_cast<std::size_t>(session.saves.count);
  const std::vector<std::string> results =
      withFileNamed(table, session.saves.names[count - 1] + ".PDD");
  std::vector<TextFileContent> files;
  for (std::size_t i = 0; i < count; ++i) {
    TextFileContent& file = files.emplace_back();
    if (const auto fault = configurationFile(session.saves.names[i] + ".CFG", session.model, file))
      return fileFailureEnd(*fault);
  }
  for (std::size_t i = 0; i < count; ++i)
    files.push_back({session.saves.names[i] + ".PDD", results});
  // Two programs saving in one directory take turns, so that LAST.CFG and
  // LAST.PDD always come from the same analysis. Under the lock no other
  // save is making its files, so the temporary files a save ended by force
  // left behind can go.
  const FileLock turn(kSaveLockName);
  for (const TextFileContent& file : files) removeLeftTemporaryFiles(file.path);
  if (const auto fault = writeTextFiles(files)) return fileFailureEnd(*fault);
  session.console.clearScreen();
  return std::nullopt;
}

}  // namespace kirnov
