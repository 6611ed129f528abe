// Runs the program through its plain backend with the typed lines of a
// scenario file, in a fresh directory, and checks the screens it showed, the
// files it left and its exit status.
//
//   scenario_runner <kirnov> <scenario.scn> <source dir>
//
// Scenario lines:
//   # comment                 > TEXT   one typed line (">" alone: empty line;
//                                      "{ESC}" in it stands for the Esc key)
//   screen / @N TEXT / cursor C L / end
//                             the screen shown at the read after the typed
//                             lines so far (or at the exit), line N exactly
//                             TEXT up to trailing blanks
//   line TEXT / @+N TEXT / @-N TEXT / cursor C +N
//                             in a screen: the first line that is exactly
//                             TEXT, and lines and the cursor's line counted
//                             from it (for lines that a longer kind menu
//                             moves)
//   exit N                    expected exit status (default 0)
//   file NAME ... end         the file holds exactly these lines, CR LF each
//   nofile NAME               no such file is left (NAME may hold * and ?)
//   given NAME ... end        a file (CR LF lines) present before the run
//   copy SRC NAME             a file of the source tree copied in first
//   fifo NAME                 a FIFO (named pipe) present before the run
//   link NAME TARGET          a symbolic link present before the run
//   islink NAME               NAME is still a symbolic link after the run
//   readonly                  the run directory is read-only for the program
//   stderr TEXT               standard error holds TEXT
// "{DATE}" in any text stands for a date as MM/DD/YY: in typed lines and
// given files the date the run began; in what is checked, the date the run
// began or the date of the check, whichever the program wrote, so that a
// run across midnight still passes.
#include <fcntl.h>
#include <fnmatch.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "permission_overrides.h"

namespace fs = std::filesystem;

namespace {

constexpr int kTimeoutSeconds = 20;
constexpr uid_t kNobody = 65534;

// One line of a screen check: line N exactly TEXT, counted from line 1 or
// from the line the last "line" item of the screen found; or a "line" item,
// which finds the first line that is exactly TEXT.
struct LineCheck {
  enum class Place { absolute, fromFound, find };
  Place place = Place::absolute;
  int line = 0;
  std::string text;
};

struct ScreenCheck {
  int scriptLine = 0;
  std::size_t typedBefore = 0;
  std::vector<LineCheck> lines;
  int cursorColumn = 0;
  int cursorLine = 0;
  bool cursorFromFound = false;  // cursorLine counts from the found line
};

struct FileCheck {
  std::string name;
  std::vector<std::string> lines;
};

struct Scenario {
  std::vector<std::string> typed;
  std::vector<ScreenCheck> screens;
  std::vector<FileCheck> files;
  std::vector<std::string> absentFiles;
  std::vector<FileCheck> given;
  std::vector<std::pair<std::string, std::string>> copies;
  std::vector<std::string> fifos;
  std::vector<std::pair<std::string, std::string>> links;  // name, target
  std::vector<std::string> keptLinks;
  std::vector<std::string> stderrTexts;
  bool readOnly = false;
  int exitStatus = 0;
};

struct Frame {
  bool exit = false;
  int cursorColumn = 0;
  int cursorLine = 0;
  std::vector<std::string> lines;  // 25 lines, trailing blanks trimmed
};

std::string today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::snprintf(text, sizeof text, "%02d/%02d/%02d", local.tm_mon + 1, local.tm_mday,
                local.tm_year % 100);
  return text;
}

constexpr std::string_view kDate = "{DATE}";
constexpr std::size_t kDateSize = 8;  // MM/DD/YY

const std::string& startDate() {
  static const std::string date = today();
  return date;
}

std::string expandWith(std::string text, const std::string& date) {
  for (std::size_t at = text.find(kDate); at != std::string::npos; at = text.find(kDate))
    text.replace(at, kDate.size(), date);
  return text;
}

std::string expand(std::string text) { return expandWith(std::move(text), startDate()); }

// The dates the program may have written: the day the run began, and today.
std::vector<std::string> runDates() { return {startDate(), today()}; }

// Whether the program's text is the expected one, each "{DATE}" in it
// standing for one of the run's dates.
bool sameWithDates(std::string_view expected, std::string_view actual) {
  const std::vector<std::string> dates = runDates();
  std::size_t at = 0;
  for (std::size_t i = 0; i < expected.size();) {
    if (expected.substr(i, kDate.size()) == kDate) {
      const std::string_view written = actual.substr(std::min(at, actual.size()), kDateSize);
      if (std::find(dates.begin(), dates.end(), written) == dates.end()) return false;
      i += kDate.size();
      at += kDateSize;
    } else {
      if (at >= actual.size() || actual[at] != expected[i]) return false;
      ++i;
      ++at;
    }
  }
  return at == actual.size();
}

// A typed line's "{ESC}" as the byte of the Esc key.
std::string withKeys(std::string text) {
  for (std::size_t at = text.find("{ESC}"); at != std::string::npos; at = text.find("{ESC}"))
    text.replace(at, 5, "\x1b");
  return text;
}

std::string trimRight(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

[[noreturn]] void fail(const std::string& message) {
  std::cerr << "scenario error: " << message << "\n";
  std::exit(2);
}

std::string restAfter(const std::string& line, std::size_t keyword) {
  if (line.size() <= keyword) return {};
  return line.substr(keyword + 1);
}

Scenario parseScenario(const fs::path& path) {
  std::ifstream in(path);
  if (!in) fail("cannot open " + path.string());
  Scenario scenario;
  std::string line;
  int number = 0;
  // Given files get the date the run begins; checked ones keep "{DATE}".
  auto readBlock = [&](std::vector<std::string>& into, bool given) {
    std::string blockLine;
    while (std::getline(in, blockLine)) {
      ++number;
      if (blockLine == "end") return;
      into.push_back(given ? expand(blockLine) : blockLine);
    }
    fail("block without end in " + path.string());
  };
  while (std::getline(in, line)) {
    ++number;
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '>') {
      scenario.typed.push_back(withKeys(expand(line.size() > 2 ? line.substr(2) : "")));
    } else if (line == "screen") {
      ScreenCheck check;
      check.scriptLine = number;
      check.typedBefore = scenario.typed.size();
      std::string item;
      bool ended = false;
      bool found = false;  // a "line" item came before
      auto counted = [&](const std::string& place) {
        const bool fromFound = place[0] == '+' || place[0] == '-';
        if (fromFound && !found) fail("a line counted from no \"line\" item: " + item);
        return fromFound;
      };
      while (std::getline(in, item)) {
        ++number;
        if (item == "end") {
          ended = true;
          break;
        }
        if (item.rfind("cursor ", 0) == 0) {
          std::istringstream fields(item.substr(7));
          std::string place;
          fields >> check.cursorColumn >> place;
          if (place.empty()) fail("cursor without its line: " + item);
          check.cursorFromFound = counted(place);
          check.cursorLine = std::stoi(place);
        } else if (item.rfind("line ", 0) == 0) {
          check.lines.push_back({LineCheck::Place::find, 0, restAfter(item, 4)});
          found = true;
        } else if (!item.empty() && item[0] == '@') {
          std::size_t used = 0;
          const bool fromFound = counted(item.substr(1));
          const int screenLine = std::stoi(item.substr(1), &used);
          if (!fromFound && (screenLine < 1 || screenLine > 25))
            fail("screen line out of range: " + item);
          check.lines.push_back(
              {fromFound ? LineCheck::Place::fromFound : LineCheck::Place::absolute, screenLine,
               restAfter(item, used + 1)});
        } else if (!item.empty() && item[0] != '#') {
          fail("unknown screen item at line " + std::to_string(number) + ": " + item);
        }
      }
      if (!ended) fail("screen without end");
      scenario.screens.push_back(check);
    } else if (line.rfind("exit ", 0) == 0) {
      scenario.exitStatus = std::stoi(line.substr(5));
    } else if (line.rfind("file ", 0) == 0) {
      FileCheck file{line.substr(5), {}};
      readBlock(file.lines, false);
      scenario.files.push_back(file);
    } else if (line.rfind("given ", 0) == 0) {
      FileCheck file{line.substr(6), {}};
      readBlock(file.lines, true);
      scenario.given.push_back(file);
    } else if (line.rfind("nofile ", 0) == 0) {
      scenario.absentFiles.push_back(line.substr(7));
    } else if (line.rfind("copy ", 0) == 0) {
      std::istringstream fields(line.substr(5));
      std::string source, name;
      fields >> source >> name;
      scenario.copies.emplace_back(source, name);
    } else if (line.rfind("fifo ", 0) == 0) {
      scenario.fifos.push_back(line.substr(5));
    } else if (line.rfind("link ", 0) == 0) {
      std::istringstream fields(line.substr(5));
      std::string name, target;
      fields >> name >> target;
      scenario.links.emplace_back(name, target);
    } else if (line.rfind("islink ", 0) == 0) {
      scenario.keptLinks.push_back(line.substr(7));
    } else if (line == "readonly") {
      scenario.readOnly = true;
    } else if (line.rfind("stderr ", 0) == 0) {
      scenario.stderrTexts.push_back(line.substr(7));
    } else {
      fail("unknown directive at line " + std::to_string(number) + ": " + line);
    }
  }
  return scenario;
}

std::vector<Frame> parseFrames(const std::string& output) {
  std::vector<Frame> frames;
  std::istringstream in(output);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("=== screen ", 0) == 0) {
      Frame frame;
      frame.exit = line.find(" exit") != std::string::npos;
      const std::size_t cursor = line.find(" cursor ");
      if (cursor != std::string::npos)
        std::sscanf(line.c_str() + cursor + 8, "%d,%d", &frame.cursorColumn, &frame.cursorLine);
      frames.push_back(frame);
    } else if (!frames.empty() && !line.empty() && line[0] == '|') {
      frames.back().lines.push_back(trimRight(line.substr(1)));
    }
  }
  return frames;
}

std::string readWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

void writeWhole(const fs::path& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary);
  out << content;
  if (!out) fail("cannot write " + path.string());
}

std::string crlfText(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\r\n";
  return text;
}

// Shows a text with its line ends made visible.
std::string visible(const std::string& text) {
  std::string shown;
  for (const char c : text) {
    if (c == '\r') {
      shown += "<CR>";
    } else {
      shown.push_back(c);
    }
  }
  return shown;
}

int runProgram(const fs::path& program, const fs::path& directory, const fs::path& input,
               const fs::path& output, const fs::path& errors, bool dropRoot) {
  const pid_t child = fork();
  if (child < 0) fail("fork failed");
  if (child == 0) {
    if (chdir(directory.c_str()) != 0) _exit(120);
    const int in = open(input.c_str(), O_RDONLY);
    const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || err < 0) _exit(121);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    // Root keeps its user and loses the capabilities that override the
    // mode bits; where it cannot, it runs as nobody, on a copy of the
    // program that nobody can reach.
    if (dropRoot && geteuid() == 0 && !kirnov::dropPermissionOverrides()) {
      if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(122);
    }
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    const std::string note =
        "scenario_runner: cannot run " + program.string() + ": " + std::strerror(errno) + "\n";
    const ssize_t ignored = write(2, note.data(), note.size());
    (void)ignored;
    _exit(123);
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kTimeoutSeconds);
  int status = 0;
  for (;;) {
    const pid_t done = waitpid(child, &status, WNOHANG);
    if (done == child) break;
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      std::cerr << "FAIL: the program did not end within " << kTimeoutSeconds << " s\n";
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WEXITSTATUS(status);
}

void showFrame(const Frame& frame) {
  std::cerr << "  shown screen (cursor " << frame.cursorColumn << "," << frame.cursorLine << "):\n";
  for (std::size_t i = 0; i < frame.lines.size(); ++i)
    std::cerr << "  " << (i + 1 < 10 ? " " : "") << i + 1 << "|" << frame.lines[i] << "\n";
}

int checkScreens(const Scenario& scenario, const std::vector<Frame>& frames) {
  int failures = 0;
  std::vector<const Frame*> inputFrames;
  const Frame* exitFrame = nullptr;
  for (const auto& frame : frames) {
    if (frame.exit) {
      exitFrame = &frame;
    } else {
      inputFrames.push_back(&frame);
    }
  }
  for (const auto& check : scenario.screens) {
    const Frame* frame =
        check.typedBefore < inputFrames.size() ? inputFrames[check.typedBefore] : exitFrame;
    if (!frame) {
      std::cerr << "FAIL: no screen for the check at scenario line " << check.scriptLine << "\n";
      ++failures;
      continue;
    }
    bool bad = false;
    int foundLine = 0;  // the line the last "line" item found, 0 before one
    const int shownLines = static_cast<int>(frame->lines.size());
    for (const LineCheck& item : check.lines) {
      const std::string text = trimRight(item.text);
      if (item.place == LineCheck::Place::find) {
        foundLine = 0;
        for (int line = 1; line <= shownLines && foundLine == 0; ++line)
          if (sameWithDates(text, frame->lines[static_cast<std::size_t>(line - 1)]))
            foundLine = line;
        if (foundLine == 0) {
          std::cerr << "FAIL (scenario line " << check.scriptLine << ") no screen line is\n  |"
                    << text << "|\n";
          bad = true;
        }
        continue;
      }
      if (item.place == LineCheck::Place::fromFound && foundLine == 0) continue;  // failed above
      const int line = item.line + (item.place == LineCheck::Place::fromFound ? foundLine : 0);
      const std::string shown =
          line >= 1 && line <= shownLines ? frame->lines[static_cast<std::size_t>(line - 1)] : "";
      if (!sameWithDates(text, shown)) {
        std::cerr << "FAIL (scenario line " << check.scriptLine << ") screen line " << line
                  << "\n  expected |" << text << "|\n  shown    |" << shown << "|\n";
        bad = true;
      }
    }
    const int cursorLine = check.cursorLine + (check.cursorFromFound ? foundLine : 0);
    if (check.cursorColumn != 0 && (!check.cursorFromFound || foundLine != 0) &&
        (frame->cursorColumn != check.cursorColumn || frame->cursorLine != cursorLine)) {
      std::cerr << "FAIL (scenario line " << check.scriptLine << ") cursor expected "
                << check.cursorColumn << "," << cursorLine << " shown " << frame->cursorColumn
                << "," << frame->cursorLine << "\n";
      bad = true;
    }
    if (bad) {
      showFrame(*frame);
      ++failures;
    }
  }
  return failures;
}

int checkFiles(const Scenario& scenario, const fs::path& directory) {
  int failures = 0;
  for (const auto& file : scenario.files) {
    const fs::path path = directory / file.name;
    if (!fs::exists(path)) {
      std::cerr << "FAIL: file " << file.name << " was not written\n";
      ++failures;
      continue;
    }
    const std::string expected = crlfText(file.lines);
    const std::string actual = readWhole(path);
    if (!sameWithDates(expected, actual)) {
      std::cerr << "FAIL: file " << file.name << " differs\n--- expected\n"
                << visible(expected) << "--- written\n"
                << visible(actual) << "---\n";
      ++failures;
    }
  }
  for (const auto& pattern : scenario.absentFiles) {
    for (const auto& entry : fs::directory_iterator(directory)) {
      const std::string name = entry.path().filename().string();
      if (fnmatch(pattern.c_str(), name.c_str(), 0) == 0) {
        std::cerr << "FAIL: file " << name << " should not be there\n";
        ++failures;
      }
    }
  }
  for (const auto& name : scenario.keptLinks) {
    if (!fs::is_symlink(directory / name)) {
      std::cerr << "FAIL: " << name << " is no longer a symbolic link\n";
      ++failures;
    }
  }
  return failures;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: scenario_runner <kirnov> <scenario.scn> <source dir>\n";
    return 2;
  }
  startDate();  // the day the run begins, before the program starts
  const fs::path program = fs::absolute(argv[1]);
  const fs::path scenarioPath = argv[2];
  const fs::path sourceDir = argv[3];
  const Scenario scenario = parseScenario(scenarioPath);

  std::string pattern = (fs::temp_directory_path() / "kirnov-scenario-XXXXXX").string();
  if (!mkdtemp(pattern.data())) fail("cannot make a run directory");
  const fs::path work = pattern;
  const fs::path run = work / "run";
  fs::create_directory(run);
  for (const auto& file : scenario.given) writeWhole(run / file.name, crlfText(file.lines));
  for (const auto& [source, name] : scenario.copies)
    fs::copy_file(sourceDir / source, run / name, fs::copy_options::overwrite_existing);
  for (const auto& name : scenario.fifos)
    if (mkfifo((run / name).c_str(), 0644) != 0) fail("cannot make the FIFO " + name);
  for (const auto& [name, target] : scenario.links) fs::create_symlink(target, run / name);
  std::string typed;
  for (const auto& line : scenario.typed) typed += line + "\n";
  writeWhole(work / "input", typed);

  // The program may have to run as an unprivileged user (a read-only
  // directory means nothing to root): everything it needs is made readable.
  fs::permissions(work, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(work / "input", fs::perms::all & ~fs::perms::owner_exec & ~fs::perms::group_exec &
                                      ~fs::perms::others_exec);
  const fs::path output = work / "stdout";
  const fs::path errors = work / "stderr";
  writeWhole(output, "");
  writeWhole(errors, "");
  fs::permissions(output, fs::perms::all & ~fs::perms::owner_exec & ~fs::perms::group_exec &
                              ~fs::perms::others_exec);
  fs::permissions(errors, fs::perms::all & ~fs::perms::owner_exec & ~fs::perms::group_exec &
                              ~fs::perms::others_exec);
  if (scenario.readOnly) {
    fs::permissions(run, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                             fs::perms::group_exec | fs::perms::others_read |
                             fs::perms::others_exec);
  } else {
    fs::permissions(run, fs::perms::all);
  }

  fs::path runnable = program;
  if (scenario.readOnly && geteuid() == 0) {
    // The checkout may lie where only root can reach it (a private
    // temporary directory, /root).
    runnable = work / "kirnov";
    fs::copy_file(program, runnable);
    fs::permissions(runnable, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
  }
  const int status = runProgram(runnable, run, work / "input", output, errors, scenario.readOnly);
  int failures = 0;
  if (status != scenario.exitStatus) {
    std::cerr << "FAIL: exit status " << status << ", expected " << scenario.exitStatus << "\n";
    ++failures;
  }
  const std::string shown = readWhole(output);
  const std::string errorText = readWhole(errors);
  failures += checkScreens(scenario, parseFrames(shown));
  failures += checkFiles(scenario, run);
  for (const auto& text : scenario.stderrTexts) {
    const std::vector<std::string> dates = runDates();
    if (std::none_of(dates.begin(), dates.end(), [&](const std::string& date) {
          return errorText.find(expandWith(text, date)) != std::string::npos;
        })) {
      std::cerr << "FAIL: standard error lacks \"" << text << "\"\n";
      ++failures;
    }
  }
  if (failures > 0) {
    std::cerr << "standard error of the program:\n" << errorText;
    std::cerr << "run directory kept: " << run << "\n";
    return 1;
  }
  fs::permissions(run, fs::perms::all);
  fs::remove_all(work);
  std::cout << "ok: " << scenarioPath.filename().string() << "\n";
  return 0;
}
