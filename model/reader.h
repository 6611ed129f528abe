// The reading primitives. The keyboard and the configuration files are read
// through the same code: a source of lines, and one answer taken from each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace kirnov {

// readAnswer gives this for an empty line: the line end itself.
inline constexpr char kLineEnd = '\n';

class LineSource {
 public:
  virtual ~LineSource() = default;
  // The next line without its line end (a CR before the LF is dropped too).
  // False at the end of the source.
  virtual bool nextLine(std::string& line) = 0;
};

// The lines of a text held whole in memory, split at LF (the reader drops a
// CR before it).
class TextLineSource : public LineSource {
 public:
  explicit TextLineSource(std::string text) : text_(std::move(text)) {}
  bool nextLine(std::string& line) override {
    if (pos_ >= text_.size()) return false;
    std::size_t end = text_.find('\n', pos_);
    if (end == std::string::npos) end = text_.size();
    line = text_.substr(pos_, end - pos_);
    pos_ = end + 1;
    return true;
  }

 private:
  std::string text_;
  std::size_t pos_ = 0;
};

enum class ReadStatus { ok, invalidNumber };

// A number with the word that follows it on its line: written against it
// ("52.5mm", where the run is a number and a word) or behind a blank
// ("1 cP"). Empty when nothing follows on the line.
struct NumberAndWord {
  double value = 0;
  std::string word;
  bool joined = false;  // written against the number
};

class Reader {
 public:
  explicit Reader(LineSource& source) : source_(source) {}

  // Skips blanks, control characters and line ends (fetching further lines),
  // then takes the run up to the next blank, control character or line end.
  // A run that is not a complete number gives 0 and invalidNumber. The end
  // of the source before any character gives 0 and ok (see reachedEnd).
  ReadStatus readNumber(double& value);
  // A number as readNumber reads it, with the word behind it, which is only
  // looked at: it stays to be read. A run that starts with a number and
  // goes on with a word gives the number, the word and invalidNumber, as
  // readNumber does; whoever knows the word for a unit may take it.
  ReadStatus readNumberAndWord(NumberAndWord& read);
  // The same for an integer; one beyond the 16-bit range is invalid.
  ReadStatus readInteger(std::int16_t& value);
  // The next character of the current line, kLineEnd at its end.
  char readAnswer();
  // The rest of the current line, at most max characters of it.
  std::string readText(std::size_t max);
  // Drops the rest of the current line including its line end.
  void endLine();

  // True once a read has found the source exhausted.
  bool reachedEnd() const { return reachedEnd_; }
  // Number of the line last fetched, from 1.
  int lineNumber() const { return lineNumber_; }
  // Drops the current line and the end state, as if nothing had been read.
  void forget();

 private:
  bool ensureLine();
  bool takeRun(std::string& run);
  std::string nextWordOnLine() const;

  LineSource& source_;
  std::string line_;
  std::size_t pos_ = 0;
  bool haveLine_ = false;
  bool reachedEnd_ = false;
  int lineNumber_ = 0;
};

}  // namespace kirnov
