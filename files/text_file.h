// Whole-file text output with CR LF line ends, and whole-file reading. A file
// is written to a temporary file in the same directory and renamed over the
// old one only when complete, so a failed or interrupted write never leaves
// half a file in place of the previous one. Console-free: a failure is
// thrown, and the program or tool decides how it ends.
#pragma once

#include <sys/types.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace kirnov {

// A file that could not be created or written; what() names the file and
// the reason: "cannot write the file PUMP1.CFG: Permission denied".
struct TextFileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A text file in the making. Constructing it creates the file (as the
// temporary file beside the target); commit writes the lines, each followed
// by CR LF, and puts the file in place of the target. On any failure, at
// either step, it throws TextFileError and leaves the target as it was;
// files written before stay as they are.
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

// The whole content of a file; false when it cannot be opened or read (a
// directory of that name included).
bool readTextFile(const std::string& path, std::string& content);

}  // namespace kirnov
