// Whole-file text output. The lines go to a temporary file beside the target,
// which is flushed to the disk and only then renamed over the target: rename
// within one directory is atomic, so the target holds either its old content
// or the complete new one, never a part, even when the disk fills up or the
// machine stops halfway.
#include "files/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace kirnov {

namespace {

// Directory part of a path, with its slash ("" for a plain name).
std::string directoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string baseOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The mode a newly created file gets: read and write for all, less the umask.
mode_t newFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return static_cast<mode_t>(0666 & ~mask);
}

bool writeAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(written);
  }
  return true;
}

[[noreturn]] void fail(const std::string& path, int error) {
  throw TextFileError("cannot write the file " + path + ": " + std::strerror(error));
}

}  // namespace

TextFileOutput::TextFileOutput(std::string path) : path_(std::move(path)) {
  // A file the user has protected stays as it is, although the rename could
  // replace it: the directory, not the file, decides about a rename. A
  // directory of the name cannot become a file either.
  struct stat existing {};
  const bool exists = ::stat(path_.c_str(), &existing) == 0;
  if (exists && S_ISDIR(existing.st_mode)) fail(path_, EISDIR);
  if (exists && S_ISREG(existing.st_mode) && ::access(path_.c_str(), W_OK) != 0) fail(path_, errno);

  // The temporary name stays within the length a directory entry may have.
  temporary_ = directoryOf(path_) + "." + baseOf(path_).substr(0, 200) + ".XXXXXX";
  fd_ = ::mkstemp(temporary_.data());
  if (fd_ < 0) fail(path_, errno);
  mode_ = exists && S_ISREG(existing.st_mode) ? (existing.st_mode & 07777) : newFileMode();
}

TextFileOutput::~TextFileOutput() {
  if (fd_ < 0) return;
  ::close(fd_);
  ::unlink(temporary_.c_str());
}

void TextFileOutput::commit(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  bool ok = ::fchmod(fd_, mode_) == 0 && writeAll(fd_, text) && ::fsync(fd_) == 0;
  int error = errno;
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && ::rename(temporary_.c_str(), path_.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    ::unlink(temporary_.c_str());
    fail(path_, error);
  }
}

void writeTextFile(const std::string& path, const std::vector<std::string>& lines) {
  TextFileOutput(path).commit(lines);
}

bool readTextFile(const std::string& path, std::string& content) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return false;
  struct stat info {};
  bool ok = ::fstat(fd, &info) == 0 && !S_ISDIR(info.st_mode);
  content.clear();
  char buffer[8192];
  while (ok) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      ok = got == 0;
      break;
    }
    content.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return ok;
}

}  // namespace kirnov
