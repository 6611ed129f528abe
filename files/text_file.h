// Whole text files. Input: a regular file read whole, never a device or a
// FIFO, and never beyond a size limit. Output with CR LF line ends: a file is
// written to a temporary file in the same directory and renamed over the old
// one only when complete, so a failed or interrupted write never leaves half
// a file in place of the previous one.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <vector>

namespace kirnov {

// The most a text file read whole may hold: far above the largest valid
// configuration (40 elements are a few kilobytes).
inline constexpr std::size_t kMaxReadBytes = 1 << 20;

// Reads the whole content of a regular file of at most kMaxReadBytes. Any
// other thing of the name (a directory, FIFO, device or socket) is refused
// without waiting, and so is a larger file. False, with the reason for a
// message, when the file cannot be read. Writes nothing to the console.
bool readRegularFile(const std::string& path, std::string& content, std::string& reason);

// Whether something of the name opens for reading; never waits (a FIFO with
// no writer opens at once).
bool opensForReading(const std::string& path);

// A text file in the making. Constructing it creates the file (as the
// temporary file beside the target); commit writes the lines, each followed
// by CR LF, and puts the file in place of the target. A name that is a
// symbolic link is written through: the file it leads to is replaced and the
// link stays. A target that exists but is not a regular file, or whose write
// bits are all off, is refused. On any failure, at either step, the program
// ends at once with kExitFileFailure and a message naming the file and the
// reason; files written before stay as they are, and the temporary file is
// removed (by a signal that ends the program too).
class TextFileOutput {
 public:
  explicit TextFileOutput(std::string path);
  ~TextFileOutput();  // a file never committed is removed
  TextFileOutput(const TextFileOutput&) = delete;
  TextFileOutput& operator=(const TextFileOutput&) = delete;

  void commit(const std::vector<std::string>& lines);

 private:
  std::string path_;    // as the user named it, for messages
  std::string target_;  // the file that is replaced: path_ with its links followed
  std::string temporary_;
  int fd_ = -1;
  mode_t mode_ = 0;
};

// Creates the file and writes the lines to it at once.
void writeTextFile(const std::string& path, const std::vector<std::string>& lines);

}  // namespace kirnov
