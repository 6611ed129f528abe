#include "report/file_io.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kirnov::report {

std::optional<FileFault> writeStandardOutput(const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t written = ::write(STDOUT_FILENO, text.data() + done, text.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return FileFault{"-", std::strerror(errno)};
    done += static_cast<std::size_t>(written);
  }
  return std::nullopt;
}

}  // namespace kirnov::report
