// The configuration files of the interactive program, read from LAST.CFG or
// from a file the user names after the listing (they are written with the
// results files, screens/results_report.cpp). A file that cannot be opened is
// reported on the screen; one that is no valid configuration, or a file
// that cannot be written, ends the program.
#include <string>
#include <vector>

#include "console/console.h"
#include "console/dialogue.h"
#include "data/config_format.h"
#include "data/text_file.h"
#include "model/exit_status.h"
#include "model/model.h"
#include "screens/files.h"
#include "screens/session.h"

namespace kirnov {

ProgramEnd fileFailureEnd(const FileFault& fault) {
  return {kExitFileFailure, "kirnov: " + writeFaultText(fault)};
}

namespace {

// The most warnings one screen shows before it says how many more there are.
constexpr std::size_t kWarningsShown = 15;

// A file may hold values that the screens no longer take (saved before they
// held to the fields' rules, or edited by hand). It is computed as it is,
// and the screen says which values they are before the review menu.
void showRuleWarnings(Session& session, const std::vector<std::string>& warnings) {
  if (warnings.empty()) return;
  session.console.clearScreen();
  session.console.moveCursor(1, 3);
  session.console.writeLine("  WARNING: VALUES OUTSIDE THEIR RULES, COMPUTED AS THEY ARE");
  session.console.writeLineEnd();
  for (std::size_t i = 0; i < warnings.size() && i < kWarningsShown; ++i)
    session.console.writeLine("  " + warnings[i]);
  if (warnings.size() > kWarningsShown)
    session.console.writeLine("  ... AND " + std::to_string(warnings.size() - kWarningsShown) +
                              " MORE");
  session.console.writeLineEnd();
  session.console.writeLine("  PRESS ENTER TO CONTINUE");
  pauseForEnter(session.console);
}

}  // namespace

std::optional<ProgramEnd> loadConfigurationText(Session& session, const std::string& content,
                                                const std::string& fileName) {
  if (const auto fault = parseConfiguration(content, session.model))
    return ProgramEnd{kExitInvalidConfiguration, "kirnov: the configuration file " + fileName +
                                                     " is not valid: " + faultText(*fault)};
  return std::nullopt;
}

// The whole content of a configuration file; false when it cannot be read.
// Only a regular file of a sensible size is read, so that a FIFO or a device
// of the name never blocks the program or fills its memory.
bool readWholeFile(const std::string& path, std::string& content) {
  return !readRegularFile(path, content);
}

std::optional<ProgramEnd> readConfiguration(Session& session, bool named) {
  std::string loadName = named ? listConfigurations(session) : "LAST";
  std::string content;
  while (!readWholeFile(loadName + ".CFG", content)) {
    session.console.writeLine(" ************** FILE OPENING ERROR ************* ");
    session.console.writeLineEnd();
    if (!named) {
      session.console.writeLine(" FILE LAST.CFG WAS NOT FOUND OR CAN NOT BE OPENED");
      session.console.writeLineEnd();
      // A terminal gives its screen back at the end, so the reason is said
      // once more where it stays in sight.
      return ProgramEnd{kExitOk, "kirnov: LAST.CFG was not found or cannot be opened"};
    }
    session.console.writeLine("                A) ENTER NEW FILE NAME");
    session.console.writeLine("                B) EXIT PROGRAM ");
    const char choice = askLetterMenuLine(session.console, "                ", "ABab");
    if (asciiUpper(choice) == 'B')
      return ProgramEnd{kExitOk, "kirnov: " + loadName + ".CFG was not found or cannot be opened"};
    session.console.writeText("                ENTER NEW FILE NAME ");
    loadName = session.console.keyboard().readText(kNameLength);
    session.console.keyboard().endLine();
  }
  if (auto end = loadConfigurationText(session, content, loadName + ".CFG")) return end;
  showRuleWarnings(session, ruleWarnings(session.model, loadName + ".CFG"));
  return std::nullopt;
}

}  // namespace kirnov
