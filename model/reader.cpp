#include "model/reader.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace kirnov {

namespace {

// Only the first 64 characters of a number's run are looked at.
constexpr std::size_t kMaxNumberRun = 64;

bool isSeparator(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u <= ' ' || u == 0x7f;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t skipDigits(std::string_view text, std::size_t i) {
  while (i < text.size() && isDigit(text[i])) ++i;
  return i;
}

// A complete real: [+-] digits [. digits] [(E|e) [+-] digits], with at least
// one digit before or after the point and digits after an exponent letter.
bool isCompleteReal(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const std::size_t intStart = i;
  i = skipDigits(text, i);
  std::size_t mantissaDigits = i - intStart;
  if (i < text.size() && text[i] == '.') {
    const std::size_t fracStart = ++i;
    i = skipDigits(text, i);
    mantissaDigits += i - fracStart;
  }
  if (mantissaDigits == 0) return false;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t expStart = i;
    i = skipDigits(text, i);
    if (i == expStart) return false;
  }
  return i == text.size();
}

bool isCompleteInteger(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const std::size_t start = i;
  i = skipDigits(text, i);
  return i > start && i == text.size();
}

}  // namespace

bool Reader::ensureLine() {
  if (haveLine_) return true;
  if (reachedEnd_) return false;
  if (!source_.nextLine(line_)) {
    reachedEnd_ = true;
    line_.clear();
    return false;
  }
  if (!line_.empty() && line_.back() == '\r') line_.pop_back();
  ++lineNumber_;
  pos_ = 0;
  haveLine_ = true;
  return true;
}

// Skips separators and line ends (fetching lines as needed), then takes the
// run up to the next separator, of which only the first 64 characters count.
// False at the end of the source before any character.
bool Reader::takeRun(std::string& run) {
  for (;;) {
    if (!ensureLine()) return false;
    while (pos_ < line_.size() && isSeparator(line_[pos_])) ++pos_;
    if (pos_ < line_.size()) break;
    haveLine_ = false;  // the line end is skipped too
  }
  const std::size_t start = pos_;
  while (pos_ < line_.size() && !isSeparator(line_[pos_])) ++pos_;
  run = line_.substr(start, std::min(pos_ - start, kMaxNumberRun));
  return true;
}

ReadStatus Reader::readNumber(double& value) {
  value = 0;
  std::string run;
  if (!takeRun(run)) return ReadStatus::ok;
  if (!isCompleteReal(run)) return ReadStatus::invalidNumber;
  errno = 0;
  const double parsed = std::strtod(run.c_str(), nullptr);
  if (!std::isfinite(parsed)) return ReadStatus::invalidNumber;
  value = parsed;
  return ReadStatus::ok;
}

// The run behind the current position on the current line, past blanks;
// the position stays.
std::string Reader::nextWordOnLine() const {
  if (!haveLine_) return {};
  std::size_t start = pos_;
  while (start < line_.size() && isSeparator(line_[start])) ++start;
  std::size_t end = start;
  while (end < line_.size() && !isSeparator(line_[end])) ++end;
  return line_.substr(start, end - start);
}

ReadStatus Reader::readNumberAndWord(NumberAndWord& read) {
  read = NumberAndWord();
  std::string run;
  if (!takeRun(run)) return ReadStatus::ok;
  if (isCompleteReal(run)) {
    const double parsed = std::strtod(run.c_str(), nullptr);
    if (!std::isfinite(parsed)) return ReadStatus::invalidNumber;
    read.value = parsed;
    read.word = nextWordOnLine();
    return ReadStatus::ok;
  }
  // The longest start that is a number, the rest its word: "3.2e1m" is 32 m.
  for (std::size_t end = run.size() - 1; end > 0; --end) {
    const std::string number = run.substr(0, end);
    if (!isCompleteReal(number)) continue;
    const double parsed = std::strtod(number.c_str(), nullptr);
    if (!std::isfinite(parsed)) break;
    read.value = parsed;
    read.word = run.substr(end);
    read.joined = true;
    break;
  }
  return ReadStatus::invalidNumber;
}

ReadStatus Reader::readInteger(std::int16_t& value) {
  value = 0;
  std::string run;
  if (!takeRun(run)) return ReadStatus::ok;
  if (!isCompleteInteger(run)) return ReadStatus::invalidNumber;
  errno = 0;
  const long long parsed = std::strtoll(run.c_str(), nullptr, 10);
  if (errno == ERANGE || parsed < std::numeric_limits<std::int16_t>::min() ||
      parsed > std::numeric_limits<std::int16_t>::max())
    return ReadStatus::invalidNumber;
  value = static_cast<std::int16_t>(parsed);
  return ReadStatus::ok;
}

char Reader::readAnswer() {
  if (!ensureLine()) return kLineEnd;
  if (pos_ >= line_.size()) return kLineEnd;
  return line_[pos_++];
}

std::string Reader::readText(std::size_t max) {
  if (!ensureLine()) return {};
  std::string text = line_.substr(pos_, max);
  pos_ = line_.size();
  return text;
}

void Reader::forget() {
  line_.clear();
  pos_ = 0;
  haveLine_ = false;
  reachedEnd_ = false;
  lineNumber_ = 0;
}

void Reader::endLine() {
  ensureLine();
  haveLine_ = false;
}

}  // namespace kirnov
