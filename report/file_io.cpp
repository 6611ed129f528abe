#include "report/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kirnov::report {

namespace {

std::string directoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string baseOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

mode_t newFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return static_cast<mode_t>(0666 & ~mask);
}

bool failed(std::string& reason, int error) {
  reason = std::strerror(error);
  return false;
}

// Reads up to one byte beyond the bound, so that a longer input is told.
bool readBounded(int fd, std::string& text, std::string& reason) {
  text.clear();
  char buffer[8192];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return failed(reason, errno);
    if (got == 0) return true;
    text.append(buffer, static_cast<std::size_t>(got));
    if (text.size() > kMostConfigurationBytes) {
      reason = "it is longer than " + std::to_string(kMostConfigurationBytes) +
               " bytes, more than any configuration";
      return false;
    }
  }
}

}  // namespace

bool readConfigurationText(const std::string& file, std::string& text, std::string& reason) {
  if (file == "-") return readBounded(STDIN_FILENO, text, reason);
  // O_NONBLOCK: opening a named pipe must not wait for a writer; it is
  // refused below as no regular file.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return failed(reason, errno);
  struct stat info {};
  bool ok = true;
  if (::fstat(fd, &info) != 0) {
    ok = failed(reason, errno);
  } else if (!S_ISREG(info.st_mode)) {
    reason = S_ISDIR(info.st_mode) ? "it is a directory" : "it is not a regular file";
    ok = false;
  } else {
    ok = readBounded(fd, text, reason);
  }
  ::close(fd);
  return ok;
}

bool writeWhole(int fd, const std::string& text, std::string& reason) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return failed(reason, errno);
    done += static_cast<std::size_t>(written);
  }
  return true;
}

OutputFile::~OutputFile() {
  if (fd_ < 0) return;
  ::close(fd_);
  ::unlink(temporary_.c_str());
}

bool OutputFile::open(const std::string& path, std::string& reason) {
  path_ = path;
  // A protected file stays as it is, although a rename could replace it:
  // the directory, not the file, decides about a rename.
  struct stat existing {};
  const bool exists = ::stat(path_.c_str(), &existing) == 0;
  if (exists && S_ISDIR(existing.st_mode)) return failed(reason, EISDIR);
  if (exists && !S_ISREG(existing.st_mode)) {
    reason = "it is not a regular file";
    return false;
  }
  if (exists && ::access(path_.c_str(), W_OK) != 0) return failed(reason, errno);
  // The temporary name stays within the length a directory entry may have.
  temporary_ = directoryOf(path_) + "." + baseOf(path_).substr(0, 200) + ".XXXXXX";
  fd_ = ::mkstemp(temporary_.data());
  if (fd_ < 0) return failed(reason, errno);
  mode_ = exists ? (existing.st_mode & 07777) : newFileMode();
  return true;
}

bool OutputFile::commit(const std::string& text, std::string& reason) {
  bool ok = writeWhole(fd_, text, reason);
  if (ok && (::fchmod(fd_, mode_) != 0 || ::fsync(fd_) != 0)) ok = failed(reason, errno);
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 && ok) ok = failed(reason, errno);
  if (ok && ::rename(temporary_.c_str(), path_.c_str()) != 0) ok = failed(reason, errno);
  if (!ok) ::unlink(temporary_.c_str());
  return ok;
}

}  // namespace kirnov::report
