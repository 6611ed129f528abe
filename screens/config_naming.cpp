// The names of the configurations: the save list settled when an analysis
// ends (always LAST, and a unique name on request, refused when its files
// cannot be written) before any file is written and, at start-up, the
// listing of the saved configurations from which the user names one.
//
// Names are used exactly as typed, with ".CFG" or ".PDD" appended. A unique
// name is a plain name, so that its files lie in the current directory,
// beside LAST and under the same lock.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/dialogue.h"
#include "console/screen_size.h"
#include "data/text_file.h"
#include "model/ascii.h"
#include "model/format.h"
#include "model/model.h"
#include "screens/files.h"
#include "screens/session.h"

namespace kirnov {

namespace {

constexpr std::string_view kConfigExtension = ".CFG";
// The listing's size field starts here, unless a long name pushes it right.
constexpr std::size_t kSizeColumn = 37;

std::string& uniqueName(Session& session) { return session.saves.names[1]; }

// Whether a name can be typed at the name prompt: the keyboard takes a line
// of printable ASCII of limited length.
bool canBeTyped(std::string_view name) {
  return name.size() <= kMaxTypedLine && std::all_of(name.begin(), name.end(), [](char c) {
           return isPrintableAscii(static_cast<unsigned char>(c));
         });
}

struct ListedFile {
  std::string name;
  long long size;
  std::time_t modified;
};

// The configuration files of the current directory in name order, those
// whose name can be typed at the prompt: a name that could not be chosen
// is not offered. A directory that cannot be read lists nothing.
std::vector<ListedFile> configurationFiles() {
  std::vector<ListedFile> files;
  DIR* directory = ::opendir(".");
  if (!directory) return files;
  while (const dirent* entry = ::readdir(directory)) {
    const std::string name = entry->d_name;
    if (name.size() <= kConfigExtension.size() ||
        name.compare(name.size() - kConfigExtension.size(), kConfigExtension.size(),
                     kConfigExtension) != 0)
      continue;
    if (!canBeTyped(std::string_view(name).substr(0, name.size() - kConfigExtension.size())))
      continue;
    struct stat info {};
    if (::stat(name.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    files.push_back({name, static_cast<long long>(info.st_size), info.st_mtime});
  }
  ::closedir(directory);
  std::sort(files.begin(), files.end(),
            [](const ListedFile& a, const ListedFile& b) { return a.name < b.name; });
  return files;
}

// One listing line: the name (a long one pushes the rest right), the size in
// bytes and the date of the last change as MM/DD/YY.
std::string listingLine(const ListedFile& file) {
  std::string line = "           " + file.name;
  line.resize(std::max<std::size_t>(line.size() + 1, kSizeColumn - 1), ' ');
  line += formatInteger(static_cast<long>(file.size), 10) + " BYTES  ";
  std::tm local{};
  localtime_r(&file.modified, &local);
  return line + twoDigits(local.tm_mon + 1) + "/" + twoDigits(local.tm_mday) + "/" +
         twoDigits(local.tm_year);
}

// Screen lines a text takes: a long one continues on the next.
int rowsOf(const std::string& line) {
  return line.empty() ? 1 : static_cast<int>((line.size() - 1) / kScreenColumns) + 1;
}

// Writes the names from the cursor down, then the closing lines, and leaves
// the cursor on the line after them, where the name prompt goes. Before a
// name, once the screen is full, it waits for a key with a note on the
// bottom line, so that nothing scrolls away unread: the first time when the
// part below the heading is full, then after each screenful. A page keeps
// room for the closing lines and the prompt, so the last names stay in
// sight with them; the list never pauses when no name follows.
Asked writePaged(Session& session, const std::vector<std::string>& names,
                 const std::vector<std::string>& closing) {
  static constexpr std::string_view kMore = "           PRESS ANY KEY TO CONTINUE THE LIST";
  // Lines of a page above the bottom line, which the note and the prompt use.
  constexpr int kPageRows = kScreenLines - 1;
  int closingRows = 0;
  for (const std::string& line : closing) closingRows += rowsOf(line);
  bool firstPage = true;
  int sincePause = 0;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const int rows = rowsOf(names[i]) + (i + 1 == names.size() ? closingRows : 0);
    if (session.console.cursorLine() == kScreenLines &&
        (firstPage || sincePause + rows > kPageRows)) {
      session.console.writeText(kMore);
      if (const Asked unanswered = session.console.waitForKey()) return unanswered;
      // A console that echoes the key's line has scrolled the note up by one.
      const int noteLine = session.console.cursorColumn() == 1 ? kScreenLines - 1 : kScreenLines;
      session.console.moveCursor(1, noteLine);
      session.console.clearToLineEnd();
      firstPage = false;
      sincePause = 0;
    }
    session.console.writeText(names[i]);
    session.console.writeLineEnd();
    sincePause += rowsOf(names[i]);
  }
  for (const std::string& line : closing) {
    session.console.writeText(line);
    session.console.writeLineEnd();
  }
  return std::nullopt;
}

// The longest unique name: what a typed line holds, and what the directory
// takes with the extension.
std::size_t longestName() {
  const long limit = ::pathconf(".", _PC_NAME_MAX);
  const std::size_t directoryLongest =
      (limit > 0 ? static_cast<std::size_t>(limit) : 255) - kConfigExtension.size();
  return std::min(kMaxTypedLine, directoryLongest);
}

std::string tooLongRefusal() {
  return "        THE NAME IS TOO LONG: AT MOST " + std::to_string(longestName()) + " CHARACTERS";
}

// Why a unique name is no plain name for its files, if it is not: one that
// holds a "/" would leave the current directory, one of blanks alone makes
// files that look nameless, and one longer than the directory takes with
// its extension cannot be made (the typed line is the lower limit where the
// directory takes more).
std::optional<std::string> whyNotPlain(const std::string& name) {
  if (name.find('/') != std::string::npos) return "        THE NAME MAY NOT HOLD /";
  if (name.find_first_not_of(' ') == std::string::npos) return "        THE NAME MAY NOT BE BLANK";
  if (name.size() > longestName()) return tooLongRefusal();
  return std::nullopt;
}

// Why the files of a unique name cannot be written, if they cannot: both
// are made as the save would make them (the temporary file beside each
// target, with every check of the target) and removed again, so that a
// missing directory, a directory of the name or a directory that may not be
// written is found before any file of the save is written.
std::optional<FileFault> whyNotWritable(const std::string& name) {
  TextFileOutput configuration(name + std::string(kConfigExtension));
  TextFileOutput results(name + ".PDD");
  if (auto refusal = configuration.create()) return refusal;
  return results.create();
}

// The refusal of a name as the bottom line shows it. A long name is cut at
// its front, so that the reason stays on the line.
std::string refusalText(const FileFault& refusal) {
  const std::string lead = "        CANNOT WRITE ";
  const std::string tail = ": " + refusal.reason;
  std::string file = refusal.path;
  const std::size_t room = kScreenColumns - lead.size() - tail.size();
  if (file.size() > room && room > 3) file = "..." + file.substr(file.size() - (room - 3));
  return (lead + file + tail).substr(0, kScreenColumns);
}

// Why a unique name just typed is refused, if it is: the refusal for the
// bottom line, or an empty text for an empty name (it would make files
// named by their extension alone), which is asked again without a word. A
// line longer than the keyboard holds is refused, not cut to a name the
// user never typed.
std::optional<std::string> nameRefusal(const std::string& name, bool whole) {
  if (!whole) return tooLongRefusal();
  if (name.empty()) return std::string();
  if (const auto refusal = whyNotPlain(name)) return refusal;
  if (const auto refusal = whyNotWritable(name)) return refusalText(*refusal);
  return std::nullopt;
}

// Line 25, under the name prompt: the text without a line end, so that
// nothing scrolls.
void showOnBottomLine(Session& session, const std::string& text) {
  session.console.moveCursor(1, kScreenLines);
  session.console.clearToLineEnd();
  session.console.writeText(text);
}

}  // namespace

Asked settleSaveList(Session& session) {
  char saveAnswer = 0;
  if (const Asked unanswered = askLetterFixedLine(
          session.console, kQuestionLine,
          "     SAVE THIS CONFIGURATION UNDER A UNIQUE NAME (Y OR N) ? ", "NYny", saveAnswer))
    return unanswered;
  if (asciiUpper(saveAnswer) == 'Y') {
    if (const Asked unanswered = chooseUniqueName(session)) return unanswered;
  } else {
    session.saves.count = 1;
  }
  session.saves.names[0] = "LAST";
  return std::nullopt;
}

Asked chooseUniqueName(Session& session) {
  for (;;) {
    // The echo of a long name scrolls the screen: a refused one is asked
    // again in place, with the screen above it as it was.
    const ScreenCopy before(session.console);
    bool whole = false;
    if (const Asked unanswered = promptFileName(session, whole)) return unanswered;
    if (const auto refusal = nameRefusal(uniqueName(session), whole)) {
      before.undoScrolling();
      if (!refusal->empty()) showOnBottomLine(session, *refusal);
      continue;
    }
    showOnBottomLine(session, "");
    if (!configFileExists(session)) break;
    char overwriteAnswer = 0;
    if (const Asked unanswered = askLetterFixedLine(
            session.console, kQuestionLine, "        FILE ALREADY EXISTS, OVERWRITE (Y OR N)? ",
            "NYny", overwriteAnswer))
      return unanswered;
    if (asciiUpper(overwriteAnswer) == 'Y') break;
  }
  session.saves.count = 2;
  return std::nullopt;
}

Asked promptFileName(Session& session, bool& whole) {
  session.console.moveCursor(1, kQuestionLine);
  session.console.clearToLineEnd();
  session.console.writeText("        ENTER FILE NAME FOR STORAGE WITH NO EXTENSION ");
  std::optional<std::string> name;
  if (const Asked unanswered = readWholeLine(session.console, name)) return unanswered;
  uniqueName(session) = name.value_or("");
  whole = name.has_value();
  return std::nullopt;
}

bool configFileExists(Session& session) {
  if (uniqueName(session).empty()) return false;
  // Opened without waiting: a FIFO of the name must not hold the program.
  return opensForReading(uniqueName(session) + std::string(kConfigExtension));
}

Asked listConfigurations(Session& session, std::optional<std::string>& name) {
  session.console.clearScreen();
  session.console.moveCursor(1, 7);
  for (const char* text : {"           THE FOLLOWING CONFIGURATION FILES HAVE BEEN",
                           "           PREVIOUSLY GENERATED.  CHOOSE FROM THE LIST BELOW",
                           "           BY ENTERING THE FILE NAME WITH NO EXTENSION.", ""}) {
    session.console.writeText(text);
    session.console.writeLineEnd();
  }
  std::vector<std::string> names;
  const std::vector<ListedFile> files = configurationFiles();
  for (const ListedFile& file : files) names.push_back(listingLine(file));
  const std::string count = std::string(kSizeColumn - 1, ' ') +
                            formatInteger(static_cast<long>(files.size()), 10) + " FILE(S)";
  // The count, and the empty line above the name prompt.
  if (const Asked unanswered = writePaged(session, names, {count, ""})) return unanswered;
  const int y = session.console.cursorLine();
  // The name is typed between the prompt and the extension shown behind it.
  constexpr std::string_view kNamePrompt = "           FILE NAME =";
  session.console.writeText(kNamePrompt);
  session.console.writeText("           (.CFG)");
  session.console.moveCursor(columnAfter(kNamePrompt), y);
  return readWholeLine(session.console, name);
}

}  // namespace kirnov
