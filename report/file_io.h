// The files of a run: the configurations it reads and the output it writes.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

namespace kirnov::report {

// More than any configuration of 40 elements can be; a longer input is no
// configuration, and is refused before it is held in memory.
inline constexpr std::size_t kMostConfigurationBytes = 1 << 20;

// The whole text of a configuration: a regular file by name, or standard
// input for "-". False with the reason when it cannot be read.
bool readConfigurationText(const std::string& file, std::string& text, std::string& reason);

// An output file replaced only when complete: the text goes to a temporary
// file beside it, which is flushed and then renamed over it, so a failed
// run leaves the old file as it was.
class OutputFile {
 public:
  OutputFile() = default;
  ~OutputFile();  // a temporary file never committed is removed
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Creates the temporary file; false with the reason when the target
  // cannot be written (a directory, a protected file, no such directory).
  bool open(const std::string& path, std::string& reason);
  // Writes the text and puts the file in place; false with the reason.
  bool commit(const std::string& text, std::string& reason);

 private:
  std::string path_;
  std::string temporary_;
  int fd_ = -1;
  mode_t mode_ = 0;
};

// All of the text to a descriptor; false with the reason.
bool writeWhole(int fd, const std::string& text, std::string& reason);

}  // namespace kirnov::report
