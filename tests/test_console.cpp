#include "test_console.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <string_view>
#include <utility>

#include "console/console_backend.h"
#include "console/keyboard.h"

namespace kirnov {

namespace {

using console_detail::ScreenState;

// Typed lines from a list, nothing written anywhere; the end of the program
// is thrown to the test.
class TestBackend : public console_detail::LineFedBackend {
 public:
  explicit TestBackend(std::vector<std::string> lines) : lines_(lines.begin(), lines.end()) {}
  void finish() override {}
  void ending(int status, std::string_view message) override {
    throw ProgramEnded{status, std::string(message)};
  }
  std::size_t left() const { return lines_.size(); }
  std::function<void()> readHook;

 protected:
  bool nextRawLine(std::string& raw) override {
    if (readHook) readHook();
    if (lines_.empty()) return false;
    raw = lines_.front();
    lines_.pop_front();
    return true;
  }

 private:
  std::deque<std::string> lines_;
};

// The backend in use, owned by the console.
TestBackend* testBackend = nullptr;
ScreenState lastPainted;

}  // namespace

void startTestConsole(std::vector<std::string> typedLines) {
  auto backend = std::make_unique<TestBackend>(std::move(typedLines));
  testBackend = backend.get();
  console_detail::useBackend(std::move(backend));
  lastPainted = ScreenState();
  resetKeyboard();
}

void setReadHook(std::function<void()> hook) {
  if (testBackend) testBackend->readHook = std::move(hook);
}

std::string screenLineText(int line) {
  const auto& row = console_detail::screenState()
                        .cells[static_cast<std::size_t>(std::clamp(line, 1, kScreenLines) - 1)];
  return std::string(row.begin(), row.end());
}

std::string screenLineTrimmed(int line) {
  std::string text = screenLineText(line);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::size_t typedLinesLeft() { return testBackend ? testBackend->left() : 0; }

std::string takeTerminalRefresh() {
  const ScreenState& now = console_detail::screenState();
  std::string bytes = console_detail::paintChanges(lastPainted, now, false);
  lastPainted = now;
  return bytes;
}

}  // namespace kirnov
