// The bytes of terminal refreshes, set against a yardstick painter: for the
// keys of a typed line, the screens of a session on examples/MIXED.CFG as
// they follow each other, and whole screens drawn afresh. The yardstick
// sends only the changed cells, each run of them after an absolute cursor
// move (none when the cursor already stands there), erases a line's tail
// that has become blank with the erase-to-end sequence, and places the
// cursor; it never hides it. It is measured twice: strictly (a run ends at
// the first unchanged cell) and with runs joined across up to 4 unchanged
// cells, which suits text whose blanks fall on blanks. Prints one line per
// refresh with kirnov's bytes and the ratios to both.
//
// usage: refresh_bytes [EXAMPLES_DIR]
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "calculation/pass.h"
#include "console/console.h"
#include "console/console_backend.h"
#include "model/model.h"
#include "program/driver.h"
#include "screens/editing.h"
#include "screens/files.h"
#include "test_session.h"

namespace {

using kirnov::kScreenColumns;
using kirnov::kScreenLines;
using kirnov::console_detail::ScreenState;

std::string cursorTo(int line, int column) {
  return "\x1b[" + std::to_string(line) + ';' + std::to_string(column) + 'H';
}

// The yardstick, with runs of changed cells joined across up to `joinGap`
// unchanged cells (0: only changed cells are sent).
std::string referencePaint(const ScreenState& before, const ScreenState& after, int joinGap) {
  std::string out;
  int atLine = before.line;
  int atColumn = std::min(before.column, kScreenColumns);
  const auto moveTo = [&](int line, int column) {
    if (line != atLine || column != atColumn) out += cursorTo(line, column);
    atLine = line;
    atColumn = column;
  };
  for (int line = 1; line <= kScreenLines; ++line) {
    const auto& old = before.cells[line - 1];
    const auto& now = after.cells[line - 1];
    const auto changed = [&](int column) { return old[column - 1] != now[column - 1]; };
    int textEnd = kScreenColumns;
    while (textEnd > 0 && now[textEnd - 1] == ' ') --textEnd;
    for (int column = 1; column <= textEnd;) {
      if (!changed(column)) {
        ++column;
        continue;
      }
      int end = column;  // the last changed cell of the run
      for (int probe = end + 1; probe <= textEnd && probe - end <= joinGap + 1; ++probe)
        if (changed(probe)) end = probe;
      moveTo(line, column);
      out.append(now.begin() + (column - 1), now.begin() + end);
      atColumn = end + 1;
      column = end + 1;
    }
    for (int column = textEnd + 1; column <= kScreenColumns; ++column) {
      if (!changed(column)) continue;
      moveTo(line, column);
      out += "\x1b[K";
      break;
    }
  }
  moveTo(after.line, std::min(after.column, kScreenColumns));
  return out;
}

struct Measured {
  std::string what;
  std::size_t bytes;
  std::size_t strict;  // the yardstick sending changed cells only
  std::size_t joined;  // the yardstick joining runs across 4 unchanged cells
};

std::vector<Measured> results;

void measure(const std::string& what, const ScreenState& before, const ScreenState& after,
             bool full = false) {
  const std::size_t bytes = kirnov::console_detail::paintChanges(before, after, full).size();
  results.push_back({what, bytes, referencePaint(before, after, 0).size(),
                     referencePaint(before, after, 4).size()});
}

// The keys of one typed line at the viscosity prompt of the system screen.
void measureTyping() {
  using kirnov::console_detail::editLine;
  using kirnov::console_detail::Key;
  using kirnov::console_detail::KeyKind;
  kirnov::TestSession t;
  t.startTestConsole({});
  t.console.moveCursor(1, 5);
  t.console.writeText("         1.)  ENTER FLUID VISCOSITY (lbm/in*s) = ");
  std::string line;
  const auto key = [&](const std::string& what, Key pressed) {
    const ScreenState before = t.console.screen();
    editLine(t.console, line, pressed);
    measure(what, before, t.console.screen());
  };
  key("echoed character", {KeyKind::character, '5'});
  key("second echoed character", {KeyKind::character, '.'});
  key("backspace", {KeyKind::backspace});
  for (const char c : std::string(".6E-5")) editLine(t.console, line, {KeyKind::character, c});
  key("esc, a line of 6 taken back", {KeyKind::escape});
  key("enter", {KeyKind::enter});
}

// A session on MIXED.CFG as LAST.CFG: title, disclaimer, the review screen,
// the results with the rerun question, the save question. Each refresh is
// measured at the read that follows it, as the terminal backend sends it.
void measureSession(const std::filesystem::path& examples) {
  const std::filesystem::path work =
      std::filesystem::temp_directory_path() / ("kirnov-refresh-" + std::to_string(::getpid()));
  std::filesystem::create_directories(work);
  std::filesystem::copy_file(examples / "MIXED.CFG", work / "LAST.CFG",
                             std::filesystem::copy_options::overwrite_existing);
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(work);

  // Enter twice, the accept key of a 12-element review screen, no rerun, no
  // unique name; then the typed lines run out and the run ends.
  kirnov::TestSession t;
  kirnov::DriverState driver;
  t.startTestConsole({"", "", "T", "N"});
  const char* const screens[] = {"title screen (first refresh)", "disclaimer after the title",
                                 "review screen of MIXED after the disclaimer",
                                 "results of MIXED after the review screen",
                                 "save question after the results"};
  std::size_t read = 0;
  ScreenState shown;  // the terminal is blank after the start-up's clear
  ScreenState results;
  t.setReadHook([&] {
    const ScreenState& now = t.console.screen();
    if (read < std::size(screens)) measure(screens[read], shown, now);
    if (read == 3) results = now;
    shown = now;
    ++read;
  });
  // The typed lines are used up at the save question, which the rerun
  // question then hands back as the end of input.
  bool rerun = false;
  if (!kirnov::showTitle(t.session) && !kirnov::showDisclaimer(t.session) &&
      !kirnov::readConfiguration(t.session, false)) {
    kirnov::computeModel(t.session, driver);
    if (!kirnov::editMenu(t.session)) {
      kirnov::computeModel(t.session, driver);
      kirnov::showResults(t.session, driver.resultsTable);
      static_cast<void>(kirnov::askRerunAndSave(t.session, rerun));
    }
  }
  measure("results of MIXED drawn afresh (window changed)", ScreenState(), results, true);

  std::filesystem::current_path(previous);
  std::filesystem::remove_all(work);
}

// Every cell of the screen replaced.
void measureDenseScreens() {
  ScreenState upper;
  ScreenState lower;
  for (int line = 0; line < kScreenLines; ++line)
    for (int column = 0; column < kScreenColumns; ++column) {
      upper.cells[line][column] = static_cast<char>('A' + (line + column) % 26);
      lower.cells[line][column] = static_cast<char>('a' + (line + column) % 26);
    }
  measure("every cell of a full screen changed", upper, lower);
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path examples = argc > 1 ? argv[1] : KIRNOV_EXAMPLES_DIR;
  if (!std::filesystem::exists(examples / "MIXED.CFG")) {
    std::fprintf(stderr, "refresh_bytes: %s has no MIXED.CFG\n", examples.c_str());
    return 2;
  }
  measureTyping();
  measureSession(examples);
  measureDenseScreens();
  std::printf("%-48s %6s %6s %5s %6s %5s\n", "refresh", "kirnov", "strict", "ratio", "joined",
              "ratio");
  const auto ratio = [](std::size_t a, std::size_t b) {
    return b == 0 ? 0.0 : static_cast<double>(a) / static_cast<double>(b);
  };
  for (const Measured& m : results)
    std::printf("%-48s %6zu %6zu %5.2f %6zu %5.2f\n", m.what.c_str(), m.bytes, m.strict,
                ratio(m.bytes, m.strict), m.joined, ratio(m.bytes, m.joined));
  return 0;
}
