/*
 * Keeps a text screen in memory as cells and a cursor, and passes typed lines from a backend to
 * the keyboard reader. Writing changes only the cells; the plain backend prints them when a line
 * is wanted and at the end. A read runs from the reader through readKeyboardLine to the backend,
 * which echoes the line into the same cells. When no line comes, unanswered_ holds the reason and
 * stops further reads until a BackOutScope closes on a back-out, or start or useBackend resets it.
 */
#include "console/console.h"

#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "console/console_backend.h"
#include "model/pending_file.h"
#include "model/utf8.h"

namespace kirnov {

using console_detail::Backend;
using console_detail::ScreenState;

namespace {

// Shown in place of a byte that is not printable ASCII, so that no text
// from a file or the keyboard ever reaches the terminal as a control.
constexpr char kStandIn = '?';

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
  // getline may allocate the buffer even when it fails, so it is freed on both paths.
  std::free(buffer);
  return length >= 0;
}

// Plain backend: lines from standard input, and the screen's text on
// standard output each time a line is wanted and once at the end.
class PlainBackend : public console_detail::LineFedBackend {
 public:
  void finish(Console& console) override { writeFrame(console, "exit"); }

 protected:
  bool nextRawLine(const Console& console, std::string& raw) override {
    writeFrame(console, "input");
    return readStandardInputLine(raw);
  }

 private:
  void writeFrame(const Console& console, const char* state) {
    ++frames_;
    std::string out = "=== screen " + std::to_string(frames_) + " " + state;
    if (std::string_view(state) == "input")
      out += " cursor " + std::to_string(console.cursorColumn()) + "," +
             std::to_string(console.screen().line);
    out += '\n';
    for (const auto& row : console.screen().cells) {
      std::string text(row.begin(), row.end());
      // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text is
      // erased and the row prints as a bare bar.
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

}  // namespace

namespace console_detail {

LineRead LineFedBackend::readLine(Console& console, std::string& line, bool backOutAllowed) {
  std::string raw;
  if (!nextRawLine(console, raw)) return LineRead::inputEnded;
  const LineRead read = typedText(raw, backOutAllowed, line);
  if (read == LineRead::backedOut) return read;
  console.writeText(line);
  console.writeLineEnd();
  return read;
}

bool LineFedBackend::waitKey(Console& console) {
  std::string ignored;
  return readLine(console, ignored, false) != LineRead::inputEnded;
}

// Of 130 printable characters the first 126 are kept, four are dropped and the result is tooLong.
// An Esc after them empties the line and, through LineLength, clears that verdict too. A second
// Esc straight after it finds nothing stored and can back out.
LineRead typedText(std::string_view raw, bool backOutAllowed, std::string& kept) {
  constexpr char kEsc = 0x1b;
  kept.clear();
  LineLength length;
  for (const char c : raw) {
    LineStep step = LineStep::typing;
    if (c == kEsc) {
      if (kept.empty() && backOutAllowed) return LineRead::backedOut;
      kept.clear();
    } else if (isPrintableAscii(static_cast<unsigned char>(c))) {
      if (kept.size() < kMaxTypedLine) {
        kept.push_back(c);
      } else {
        step = LineStep::dropped;
      }
    }
    length.after(step, kept);
  }
  return length.taken();
}

}  // namespace console_detail

Console::Console() = default;
Console::~Console() = default;

console_detail::Backend& Console::backend() {
  if (!backend_) backend_ = std::make_unique<PlainBackend>();
  return *backend_;
}

void Console::start(ProcessEnd endProcess) {
  endProcess_ = endProcess;
  screen_ = ScreenState();
  keyboard_.forget();
  unanswered_.reset();
  backend_ = console_detail::makeTerminalBackend(STDIN_FILENO, STDOUT_FILENO);
  if (backend_) return;
  backend_ = std::make_unique<PlainBackend>();
  // No terminal to give back, but a save in progress must not leave its
  // temporary file when a signal ends the program.
  removePendingFileOnEndingSignals();
}

void Console::useBackend(std::unique_ptr<Backend> chosen) {
  screen_ = ScreenState();
  keyboard_.forget();
  unanswered_.reset();
  backend_ = std::move(chosen);
}

// Rows are copied from the top down, so each is read before it is overwritten. The count tells a
// ScreenCopy how far to move them back.
void Console::scrollUp() {
  for (int row = 0; row + 1 < kScreenLines; ++row) screen_.cells[row] = screen_.cells[row + 1];
  screen_.cells[kScreenLines - 1].fill(' ');
  ++scrollCount_;
}

void Console::newLine() {
  screen_.column = 1;
  if (screen_.line == kScreenLines) {
    scrollUp();
  } else {
    ++screen_.line;
  }
}

void Console::putCharacter(char c) {
  if (screen_.column > kScreenColumns) newLine();
  const auto byte = static_cast<unsigned char>(c);
  screen_.cells[screen_.line - 1][screen_.column - 1] = isPrintableAscii(byte) ? c : kStandIn;
  ++screen_.column;
}

// From column 81 this blanks column 80, the last character written; at (1, 1) there is nothing to
// take back.
void Console::eraseBackOne() {
  if (screen_.column > 1) {
    --screen_.column;
  } else if (screen_.line > 1) {
    --screen_.line;
    screen_.column = kScreenColumns;
  } else {
    return;
  }
  screen_.cells[screen_.line - 1][screen_.column - 1] = ' ';
}

void Console::clearScreen() { screen_ = ScreenState(); }

ScreenCopy::ScreenCopy(Console& console)
    : console_(console), state_(console.screen_), scrolls_(console.scrollCount_) {}

void ScreenCopy::undoScrolling() const {
  // After 25 or more scrolls no row of the copied screen is left, so the cap restores all of it
  // from the copy and keeps the row indexes in range.
  const long long scrolled = std::min<long long>(console_.scrollCount_ - scrolls_, kScreenLines);
  if (scrolled <= 0) return;
  auto& cells = console_.screen_.cells;
  const auto back = static_cast<std::size_t>(scrolled);
  // Runs from the bottom up so that no source row is overwritten early. After 3 scrolls, rows 24
  // to 3 take rows 21 to 0, and the next loop refills rows 2 to 0 from the copy.
  for (std::size_t row = kScreenLines; row-- > back;) cells[row] = cells[row - back];
  for (std::size_t row = 0; row < back; ++row) cells[row] = state_.cells[row];
}

void Console::clearToLineEnd() {
  for (int column = std::min(screen_.column, kScreenColumns + 1); column <= kScreenColumns;
       ++column)
    screen_.cells[screen_.line - 1][column - 1] = ' ';
}

void Console::moveCursor(int column, int line) {
  screen_.column = std::clamp(column, 1, kScreenColumns);
  screen_.line = std::clamp(line, 1, kScreenLines);
}

int Console::cursorLine() const { return screen_.line; }

int Console::cursorColumn() const { return std::min(screen_.column, kScreenColumns); }

void Console::writeText(std::string_view text) {
  // A character of several bytes (a tag's) takes one cell, as on a
  // terminal, and shows as one stand-in.
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = utf8SequenceLength(text, i);
    putCharacter(length > 0 ? kStandIn : text[i]);
    i += length > 0 ? length : 1;
  }
}

void Console::writeLineEnd() { newLine(); }

void Console::writeLine(std::string_view text) {
  writeText(text);
  newLine();
}

bool Console::readKeyboardLine(std::string& line) {
  // A reason already held answers at once without asking the backend, so lastLineTooLong_ still
  // describes the last read that was made.
  if (unanswered_) return false;
  line.clear();
  const console_detail::LineRead read = backend().readLine(*this, line, backOutAllowed_);
  lastLineTooLong_ = read == console_detail::LineRead::tooLong;
  switch (read) {
    case console_detail::LineRead::taken:
    case console_detail::LineRead::tooLong:
      return true;
    case console_detail::LineRead::backedOut:
      unanswered_ = Unanswered::backedOut;
      return false;
    case console_detail::LineRead::inputEnded:
      unanswered_ = Unanswered::inputEnded;
      return false;
  }
  return true;
}

BackOutScope::BackOutScope(Console& console)
    : console_(console), previous_(console.backOutAllowed_) {
  console_.backOutAllowed_ = true;
}

// Restoring the previous value rather than false lets scopes nest. Only a back-out is cleared; an
// end of input outlives the scope.
BackOutScope::~BackOutScope() {
  console_.backOutAllowed_ = previous_;
  if (console_.unanswered_ == Unanswered::backedOut) {
    console_.unanswered_.reset();
    console_.keyboard_.forget();
  }
}

std::optional<Unanswered> Console::waitForKey() {
  if (!unanswered_ && !backend().waitKey(*this)) unanswered_ = Unanswered::inputEnded;
  return unanswered_;
}

// The console finishes first, so the terminal is restored before the process ends, and the
// temporary file is removed before endProcess_, which does not return.
void Console::interrupt() {
  finish(console_detail::kExitInterrupted, "kirnov: interrupted; nothing was saved");
  removePendingFile();
  if (endProcess_) endProcess_(console_detail::kExitInterrupted);
  std::abort();  // not reached: the driver's ending does not return
}

// The message is written after the backend has drawn its last screen and standard output is
// flushed, so it follows the screen where both streams share a terminal. If ending throws, the
// message is not written.
void Console::finish(int status, std::string_view message) {
  Backend& ending = backend();
  ending.finish(*this);
  ending.ending(status, message);
  std::fflush(stdout);
  if (!message.empty()) {
    std::string line(message);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
  }
}

}  // namespace kirnov
