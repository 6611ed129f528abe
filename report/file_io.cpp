#include "report/file_io.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "data/text_file.h"

namespace kirnov::report {

namespace {

bool failed(std::string& reason, int error) {
  reason = std::strerror(error);
  return false;
}

// Standard input, a pipe as often as a file, read up to one byte beyond the
// bound, so that a longer input is told and never held whole.
bool readStandardInput(std::string& text, std::string& reason) {
  text.clear();
  char buffer[8192];
  for (;;) {
    const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return failed(reason, errno);
    if (got == 0) return true;
    text.append(buffer, static_cast<std::size_t>(got));
    if (text.size() > kMaxReadBytes) {
      reason = "Larger than " + std::to_string(kMaxReadBytes) + " bytes";
      return false;
    }
  }
}

}  // namespace

bool readConfigurationText(const std::string& file, std::string& text, std::string& reason) {
  if (file == "-") return readStandardInput(text, reason);
  return readRegularFile(file, text, reason);
}

bool writeStandardOutput(const std::string& text, std::string& reason) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t written = ::write(STDOUT_FILENO, text.data() + done, text.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return failed(reason, errno);
    done += static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace kirnov::report
