// What one terminal refresh costs: the bytes the painter sends (counter
// "bytes") and the time to draw the virtual screen and work out those bytes.
// The painter sends only the cells that changed, so an echoed key must stay
// a handful of bytes while a new screen costs about its text.
#include <benchmark/benchmark.h>

#include <string>

#include "console/console.h"
#include "console/console_backend.h"
#include "program/driver.h"
#include "test_session.h"

namespace {

// A dense screen: 24 lines of 80 characters and a 79-character last line
// (a line end on line 25 would scroll), every cell different from `other`'s.
void drawDenseScreen(kirnov::TestSession& t, char first) {
  using kirnov::kScreenColumns;
  using kirnov::kScreenLines;
  t.console.clearScreen();
  for (int line = 1; line <= kScreenLines; ++line) {
    std::string text;
    const int columns = line == kScreenLines ? kScreenColumns - 1 : kScreenColumns;
    for (int column = 0; column < columns; ++column)
      text.push_back(static_cast<char>(first + (line + column) % 26));
    t.console.writeText(text);
    if (line < kScreenLines) t.console.writeLineEnd();
  }
}

// The title screen, as the program's first refresh sends it.
void BM_RefreshTitleScreen(benchmark::State& state) {
  kirnov::TestSession t;
  std::size_t bytes = 0;
  for (auto _ : state) {
    t.startTestConsole({""});
    if (kirnov::showTitle(t.session)) state.SkipWithError("the title screen took no Enter");
    const std::string sent = t.takeTerminalRefresh();
    bytes = sent.size();
    benchmark::DoNotOptimize(sent.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_RefreshTitleScreen);

// One full screen of text replaced by another where every cell differs: the
// worst case of a screen change.
void BM_RefreshDenseScreenChange(benchmark::State& state) {
  kirnov::TestSession t;
  t.startTestConsole({});
  drawDenseScreen(t, 'A');
  t.takeTerminalRefresh();
  std::size_t bytes = 0;
  bool lower = true;
  for (auto _ : state) {
    drawDenseScreen(t, lower ? 'a' : 'A');
    lower = !lower;
    const std::string sent = t.takeTerminalRefresh();
    bytes = sent.size();
    benchmark::DoNotOptimize(sent.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_RefreshDenseScreenChange);

// The whole dense screen drawn afresh, as after a change of the window.
void BM_RepaintDenseScreenFull(benchmark::State& state) {
  kirnov::TestSession t;
  t.startTestConsole({});
  drawDenseScreen(t, 'A');
  const kirnov::console_detail::ScreenState blank;
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string sent = kirnov::console_detail::paintChanges(blank, t.console.screen(), true);
    bytes = sent.size();
    benchmark::DoNotOptimize(sent.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_RepaintDenseScreenFull);

// One character typed at a number prompt: the refresh after its echo.
void BM_RefreshEchoedCharacter(benchmark::State& state) {
  constexpr int kLine = 12;
  const std::string prompt = "  ENTER FLUID DENSITY (LBM/IN^3) ";
  const int firstColumn = static_cast<int>(prompt.size()) + 1;
  kirnov::TestSession t;
  t.startTestConsole({});
  t.console.moveCursor(1, kLine);
  t.console.writeText(prompt);
  t.takeTerminalRefresh();
  int column = firstColumn;
  char digit = '0';
  std::size_t bytes = 0;
  for (auto _ : state) {
    t.console.writeText(std::string(1, digit));
    const std::string sent = t.takeTerminalRefresh();
    bytes = sent.size();
    benchmark::DoNotOptimize(sent.data());
    digit = digit == '9' ? '0' : static_cast<char>(digit + 1);
    if (++column > kirnov::kScreenColumns) {
      // The answer field is full: clear it and start typing again.
      column = firstColumn;
      t.console.moveCursor(column, kLine);
      t.console.clearToLineEnd();
      t.takeTerminalRefresh();
    }
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_RefreshEchoedCharacter);

}  // namespace
