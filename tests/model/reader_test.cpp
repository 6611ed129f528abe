#include "model/reader.h"

#include <gtest/gtest.h>

#include <deque>

namespace kirnov {
namespace {

class LinesSource : public LineSource {
 public:
  explicit LinesSource(std::deque<std::string> lines) : lines_(std::move(lines)) {}
  bool nextLine(std::string& line) override {
    if (lines_.empty()) return false;
    line = lines_.front();
    lines_.pop_front();
    return true;
  }

 private:
  std::deque<std::string> lines_;
};

struct NumberCase {
  const char* line;
  ReadStatus status;
  double value;
};

TEST(Reader, NumbersTakeOneCompleteRunPerLine) {
  const NumberCase cases[] = {
      {"1.5 PSI", ReadStatus::ok, 1.5},
      {"  \t-2.5e3", ReadStatus::ok, -2500},
      {".5", ReadStatus::ok, 0.5},
      {"+7.", ReadStatus::ok, 7},
      {"1E-05\r", ReadStatus::ok, 1e-5},
      {"abc", ReadStatus::invalidNumber, 0},
      {"1.5.2", ReadStatus::invalidNumber, 0},
      {"1,5", ReadStatus::invalidNumber, 0},
      {"1.5x", ReadStatus::invalidNumber, 0},
      {"1e", ReadStatus::invalidNumber, 0},
      {".", ReadStatus::invalidNumber, 0},
      {"-", ReadStatus::invalidNumber, 0},
      {"1e999", ReadStatus::invalidNumber, 0},
  };
  for (const auto& c : cases) {
    LinesSource source({c.line, "9"});
    Reader reader(source);
    double value = -1;
    EXPECT_EQ(reader.readNumber(value), c.status) << c.line;
    EXPECT_EQ(value, c.value) << c.line;
    reader.endLine();
    reader.readNumber(value);
    EXPECT_EQ(value, 9) << "the next line is read after " << c.line;
  }
}

TEST(Reader, NumberSkipsEmptyLinesAndEndOfSourceGivesZero) {
  LinesSource source({"", "   ", "42"});
  Reader reader(source);
  double value = -1;
  EXPECT_EQ(reader.readNumber(value), ReadStatus::ok);
  EXPECT_EQ(value, 42);
  EXPECT_EQ(reader.lineNumber(), 3);
  reader.endLine();
  EXPECT_EQ(reader.readNumber(value), ReadStatus::ok);
  EXPECT_EQ(value, 0);
  EXPECT_TRUE(reader.reachedEnd());
}

TEST(Reader, IntegersOutsideSixteenBitsAreInvalid) {
  const std::pair<const char*, ReadStatus> cases[] = {
      {"32767", ReadStatus::ok},
      {"-32768", ReadStatus::ok},
      {"32768", ReadStatus::invalidNumber},
      {"99999999999999999999", ReadStatus::invalidNumber},
      {"3.5", ReadStatus::invalidNumber},
      {"4 elements", ReadStatus::ok},
  };
  for (const auto& [line, status] : cases) {
    LinesSource source({line});
    Reader reader(source);
    std::int16_t value = 1;
    EXPECT_EQ(reader.readInteger(value), status) << line;
    if (status != ReadStatus::ok) {
      EXPECT_EQ(value, 0) << line;
    }
  }
}

TEST(Reader, AnswersAndTexts) {
  LinesSource source({"", "yes", "PIPE RUN ONE\r", "x"});
  Reader reader(source);
  EXPECT_EQ(reader.readAnswer(), kLineEnd);
  reader.endLine();
  EXPECT_EQ(reader.readAnswer(), 'y');
  reader.endLine();
  EXPECT_EQ(reader.readText(8), "PIPE RUN");
  reader.endLine();
  EXPECT_EQ(reader.readAnswer(), 'x');
  reader.endLine();
  EXPECT_EQ(reader.readAnswer(), kLineEnd);
  EXPECT_TRUE(reader.reachedEnd());
}

}  // namespace
}  // namespace kirnov
