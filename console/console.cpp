#include "console/console.h"

#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "console/console_backend.h"
#include "model/exit_status.h"
#include "model/pending_file.h"

namespace kirnov {

using console_detail::Backend;
using console_detail::ScreenState;

namespace {

ScreenState screen;
// Lines the screen has scrolled up since the start.
long long scrollCount = 0;
std::unique_ptr<Backend> backend;
// Whether Esc on an empty line backs out of the screen (BackOutScope).
bool backOutAllowed = false;

// Shown in place of a byte that is not printable ASCII, so that no text
// from a file or the keyboard ever reaches the terminal as a control.
constexpr char kStandIn = '?';

void scrollUp() {
  for (int row = 0; row + 1 < kScreenLines; ++row) screen.cells[row] = screen.cells[row + 1];
  screen.cells[kScreenLines - 1].fill(' ');
  ++scrollCount;
}

void newLine() {
  screen.column = 1;
  if (screen.line == kScreenLines) {
    scrollUp();
  } else {
    ++screen.line;
  }
}

void putCharacter(char c) {
  if (screen.column > kScreenColumns) newLine();
  const auto byte = static_cast<unsigned char>(c);
  screen.cells[screen.line - 1][screen.column - 1] = isPrintableAscii(byte) ? c : kStandIn;
  ++screen.column;
}

// The next line of standard input without its line end; a last line without
// one counts as a line. False at the end of the input.
bool readStandardInputLine(std::string& line) {
  char* buffer = nullptr;
  std::size_t capacity = 0;
  const ssize_t length = ::getline(&buffer, &capacity, stdin);
  if (length >= 0) {
    line.assign(buffer, static_cast<std::size_t>(length));
    if (!line.empty() && line.back() == '\n') line.pop_back();
  }
  std::free(buffer);
  return length >= 0;
}

// Plain backend: lines from standard input, and the screen's text on
// standard output each time a line is wanted and once at the end.
class PlainBackend : public console_detail::LineFedBackend {
 public:
  void finish() override { writeFrame("exit"); }

 protected:
  bool nextRawLine(std::string& raw) override {
    writeFrame("input");
    return readStandardInputLine(raw);
  }

 private:
  void writeFrame(const char* state) {
    ++frames_;
    std::string out = "=== screen " + std::to_string(frames_) + " " + state;
    if (std::string_view(state) == "input")
      out += " cursor " + std::to_string(cursorColumn()) + "," + std::to_string(screen.line);
    out += '\n';
    for (const auto& row : screen.cells) {
      std::string text(row.begin(), row.end());
      text.erase(text.find_last_not_of(' ') + 1);
      out += '|';
      out += text;
      out += '\n';
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);
  }
  int frames_ = 0;
};

Backend& currentBackend() {
  if (!backend) backend = std::make_unique<PlainBackend>();
  return *backend;
}

}  // namespace

namespace console_detail {

const ScreenState& screenState() { return screen; }

void useBackend(std::unique_ptr<Backend> chosen) {
  screen = ScreenState();
  backend = std::move(chosen);
}

LineRead LineFedBackend::readLine(std::string& line, bool backOutAllowed) {
  std::string raw;
  if (!nextRawLine(raw)) return LineRead::inputEnded;
  if (!typedText(raw, backOutAllowed, line)) return LineRead::backedOut;
  writeText(line);
  writeLineEnd();
  return LineRead::taken;
}

bool LineFedBackend::waitKey() {
  std::string ignored;
  return readLine(ignored, false) != LineRead::inputEnded;
}

void eraseBackOne() {
  if (screen.column > 1) {
    --screen.column;
  } else if (screen.line > 1) {
    --screen.line;
    screen.column = kScreenColumns;
  } else {
    return;
  }
  screen.cells[screen.line - 1][screen.column - 1] = ' ';
}

bool typedText(std::string_view raw, bool backOutAllowed, std::string& kept) {
  constexpr char kEsc = 0x1b;
  kept.clear();
  for (const char c : raw) {
    if (c == kEsc) {
      if (kept.empty() && backOutAllowed) return false;
      kept.clear();
    } else if (isPrintableAscii(static_cast<unsigned char>(c)) && kept.size() < kMaxTypedLine) {
      kept.push_back(c);
    }
  }
  return true;
}

}  // namespace console_detail

void startConsole() {
  screen = ScreenState();
  backend = console_detail::makeTerminalBackend(STDIN_FILENO, STDOUT_FILENO);
  if (backend) return;
  backend = std::make_unique<PlainBackend>();
  // No terminal to give back, but a save in progress must not leave its
  // temporary file when a signal ends the program.
  removePendingFileOnEndingSignals();
}

void clearScreen() { screen = ScreenState(); }

ScreenCopy::ScreenCopy() : state_(std::make_unique<ScreenState>(screen)), scrolls_(scrollCount) {}
ScreenCopy::~ScreenCopy() = default;

void ScreenCopy::undoScrolling() const {
  const long long scrolled = std::min<long long>(scrollCount - scrolls_, kScreenLines);
  if (scrolled <= 0) return;
  const auto back = static_cast<std::size_t>(scrolled);
  for (std::size_t row = kScreenLines; row-- > back;) screen.cells[row] = screen.cells[row - back];
  for (std::size_t row = 0; row < back; ++row) screen.cells[row] = state_->cells[row];
}

void clearToLineEnd() {
  for (int column = std::min(screen.column, kScreenColumns + 1); column <= kScreenColumns; ++column)
    screen.cells[screen.line - 1][column - 1] = ' ';
}

void moveCursor(int column, int line) {
  screen.column = std::clamp(column, 1, kScreenColumns);
  screen.line = std::clamp(line, 1, kScreenLines);
}

int cursorLine() { return screen.line; }

int cursorColumn() { return std::min(screen.column, kScreenColumns); }

void writeText(std::string_view text) {
  for (const char c : text) putCharacter(c);
}

void writeLineEnd() { newLine(); }

void writeLine(std::string_view text) {
  writeText(text);
  newLine();
}

namespace {

// The keyboard (or standard input) has ended: nothing is saved.
[[noreturn]] void endAtEndOfInput() {
  endProgram(kExitEndOfInput, "kirnov: end of input; the program ends without saving anything");
}

}  // namespace

std::string readKeyboardLine() {
  std::string line;
  switch (currentBackend().readLine(line, backOutAllowed)) {
    case console_detail::LineRead::taken:
      break;
    case console_detail::LineRead::backedOut:
      throw BackedOut{};
    case console_detail::LineRead::inputEnded:
      endAtEndOfInput();
  }
  return line;
}

BackOutScope::BackOutScope() : previous_(backOutAllowed) { backOutAllowed = true; }

BackOutScope::~BackOutScope() { backOutAllowed = previous_; }

void waitForKey() {
  if (!currentBackend().waitKey()) endAtEndOfInput();
}

[[noreturn]] void endProgram(int status, std::string_view message) {
  Backend& ending = currentBackend();
  ending.finish();
  ending.ending(status, message);
  std::fflush(stdout);
  if (!message.empty()) {
    std::string line(message);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
  }
  std::exit(status);
}

}  // namespace kirnov
