#include "test_console.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <string_view>
#include <utility>

namespace kirnov {

using console_detail::ScreenState;

// Typed lines from a list, nothing written anywhere; the end of the program
// is thrown to the test.
class TestBackend : public console_detail::LineFedBackend {
 public:
  explicit TestBackend(std::vector<std::string> lines) : lines_(lines.begin(), lines.end()) {}
  void finish(Console&) override {}
  void ending(int status, std::string_view message) override {
    throw ProgramEnded{status, std::string(message)};
  }
  std::size_t left() const { return lines_.size(); }
  std::function<void()> readHook;

 protected:
  bool nextRawLine(const Console&, std::string& raw) override {
    if (readHook) readHook();
    if (lines_.empty()) return false;
    raw = lines_.front();
    lines_.pop_front();
    return true;
  }

 private:
  std::deque<std::string> lines_;
};

void TestConsole::startTestConsole(std::vector<std::string> typedLines) {
  auto backend = std::make_unique<TestBackend>(std::move(typedLines));
  backend_ = backend.get();
  console_.useBackend(std::move(backend));
  lastPainted_ = ScreenState();
}

void TestConsole::setReadHook(std::function<void()> hook) {
  if (backend_) backend_->readHook = std::move(hook);
}

std::string TestConsole::screenLineText(int line) const {
  const auto& row =
      console_.screen().cells[static_cast<std::size_t>(std::clamp(line, 1, kScreenLines) - 1)];
  return std::string(row.begin(), row.end());
}

std::string TestConsole::screenLineTrimmed(int line) const {
  std::string text = screenLineText(line);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

int TestConsole::screenLineHolding(const std::string& text) const {
  for (int line = 1; line <= 25; ++line)
    if (screenLineTrimmed(line) == text) return line;
  return 0;
}

std::size_t TestConsole::typedLinesLeft() const { return backend_ ? backend_->left() : 0; }

std::string TestConsole::takeTerminalRefresh() {
  const ScreenState& now = console_.screen();
  std::string bytes = console_detail::paintChanges(lastPainted_, now, false);
  lastPainted_ = now;
  return bytes;
}

}  // namespace kirnov
