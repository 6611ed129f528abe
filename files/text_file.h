// Whole-file text output with CR LF line ends. A file is written to a
// temporary file in the same directory and renamed over the old one only when
// complete, so a failed or interrupted write never leaves half a file in
// place of the previous one.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace kirnov {

// A text file in the making. Constructing it creates the file (as the
// temporary file beside the target); commit writes the lines, each followed
// by CR LF, and puts the file in place of the target. On any failure, at
// either step, the program ends at once with kExitFileFailure and a message
// naming the file and the reason; files written before stay as they are.
class TextFileOutput {
 public:
  explicit TextFileOutput(std::string path);
  ~TextFileOutput();  // a file never committed is removed
  TextFileOutput(const TextFileOutput&) = delete;
  TextFileOutput& operator=(const TextFileOutput&) = delete;

  void commit(const std::vector<std::string>& lines);

 private:
  std::string path_;
  std::string temporary_;
  int fd_ = -1;
  mode_t mode_ = 0;
};

// Creates the file and writes the lines to it at once.
void writeTextFile(const std::string& path, const std::vector<std::string>& lines);

}  // namespace kirnov
