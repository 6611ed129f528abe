// Whole text files. Reading takes regular files only, so that a FIFO, a
// terminal or an endless device of the name can neither block the program
// nor fill its memory. Writing sends the lines to a temporary file beside the
// target, which is flushed to the disk and only then renamed over the
// target: rename within one directory is atomic, so the target holds either
// its old content or the complete new one, never a part, even when the disk
// fills up or the machine stops halfway.
#include "data/text_file.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>
#include <utility>

#include "model/pending_file.h"
#include "model/write_all.h"

namespace kirnov {

namespace {

// Links followed from a name before it counts as a loop, as the system does.
constexpr int kMaxLinks = 40;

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

bool readAll(int fd, std::string& content, std::size_t limit) {
  char buffer[8192];
  for (;;) {
    const std::size_t room = limit + 1 - content.size();
    const ssize_t got = ::read(fd, buffer, std::min(sizeof buffer, room));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    content.append(buffer, static_cast<std::size_t>(got));
    if (content.size() > limit) return true;
  }
}

[[noreturn]] void fail(const std::string& path, const std::string& reason) {
  throw TextFileError(path, reason);
}

[[noreturn]] void fail(const std::string& path, int error) { fail(path, std::strerror(error)); }

// The file a name leads to: the name itself, or the end of the chain of
// symbolic links it starts, which need not exist yet (a dangling link names
// the file to be made). A relative link is read from the link's directory.
// False with ELOOP for a chain that does not end.
bool followLinks(const std::string& path, std::string& target) {
  target = path;
  for (int links = 0; links < kMaxLinks; ++links) {
    struct stat info {};
    if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return true;
    char text[PATH_MAX];
    const ssize_t length = ::readlink(target.c_str(), text, sizeof text);
    if (length < 0) return false;
    if (static_cast<std::size_t>(length) == sizeof text) {
      errno = ENAMETOOLONG;
      return false;
    }
    const std::string next(text, static_cast<std::size_t>(length));
    target = !next.empty() && next.front() == '/' ? next : directoryOf(target) + next;
  }
  errno = ELOOP;
  return false;
}

// A file is write-protected when none of its write bits is set. That holds
// for every user, root included, whom the access check always lets through;
// for other users the access check also refuses a file that only others may
// write.
bool writeProtected(const std::string& path, const struct stat& info) {
  if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
    errno = EACCES;
    return true;
  }
  return ::access(path.c_str(), W_OK) != 0;
}

// The signals that end the program, held back while the temporary file is
// made and noted, so that none can come between the two.
sigset_t endingSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&set, signal);
  return set;
}

}  // namespace

bool readRegularFile(const std::string& path, std::string& content, std::string& reason) {
  content.clear();
  // Checked before the opening, which would wait for a FIFO's writer and
  // could set a device going.
  struct stat named {};
  if (::stat(path.c_str(), &named) != 0) {
    reason = std::strerror(errno);
    return false;
  }
  if (!S_ISREG(named.st_mode)) {
    reason = S_ISDIR(named.st_mode) ? std::strerror(EISDIR) : "Not a regular file";
    return false;
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    reason = std::strerror(errno);
    return false;
  }
  // The name may have been given to something else since the check.
  struct stat opened {};
  bool ok = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode);
  if (!ok) reason = "Not a regular file";
  if (ok && !readAll(fd, content, kMaxReadBytes)) {
    ok = false;
    reason = std::strerror(errno);
  }
  ::close(fd);
  if (ok && content.size() > kMaxReadBytes) {
    ok = false;
    reason = "Larger than " + std::to_string(kMaxReadBytes) + " bytes";
  }
  if (!ok) content.clear();
  return ok;
}

bool opensForReading(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

TextFileOutput::TextFileOutput(std::string path) : path_(std::move(path)) {
  // A write beyond the file size limit (ulimit -f) then fails with EFBIG,
  // which is reported, instead of killing the program with SIGXFSZ and
  // leaving the temporary file behind.
  ::signal(SIGXFSZ, SIG_IGN);

  if (!followLinks(path_, target_)) fail(path_, errno);
  // A file the user has protected stays as it is, although the rename could
  // replace it: the directory, not the file, decides about a rename. Nothing
  // but a regular file is replaced: not a directory, and not a device or a
  // FIFO that a link may lead to.
  struct stat existing {};
  const bool exists = ::stat(target_.c_str(), &existing) == 0;
  if (exists && S_ISDIR(existing.st_mode)) fail(path_, EISDIR);
  if (exists && !S_ISREG(existing.st_mode)) fail(path_, "Not a regular file");
  if (exists && writeProtected(target_, existing)) fail(path_, errno);

  // The temporary name stays within the length a directory entry may have.
  temporary_ = directoryOf(target_) + "." + baseOf(target_).substr(0, 200) + ".XXXXXX";
  const sigset_t held = endingSignals();
  sigset_t previous;
  ::sigprocmask(SIG_BLOCK, &held, &previous);
  fd_ = ::mkstemp(temporary_.data());
  const int error = fd_ < 0 ? errno : temporary_.size() >= PATH_MAX ? ENAMETOOLONG : EMFILE;
  if (fd_ >= 0) pendingSlot_ = holdPendingFile(temporary_);
  const bool noted = pendingSlot_ >= 0;
  if (fd_ >= 0 && !noted) {
    ::close(fd_);
    ::unlink(temporary_.c_str());
    fd_ = -1;
  }
  ::sigprocmask(SIG_SETMASK, &previous, nullptr);
  if (fd_ < 0) fail(path_, error);
  mode_ = exists ? (existing.st_mode & 07777) : newFileMode();
}

TextFileOutput::~TextFileOutput() {
  if (fd_ >= 0) ::close(fd_);
  if (pendingSlot_ < 0) return;
  ::unlink(temporary_.c_str());
  releasePendingFile(pendingSlot_);
}

void TextFileOutput::write(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  writeText(text);
}

void TextFileOutput::writeText(const std::string& text) {
  bool ok =
      ::fchmod(fd_, mode_) == 0 && writeAll(fd_, text.data(), text.size()) && ::fsync(fd_) == 0;
  int error = errno;
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (!ok) discard(error);
}

void TextFileOutput::place() {
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) discard(errno);
  releasePendingFile(pendingSlot_);
  pendingSlot_ = -1;
}

void TextFileOutput::commit(const std::vector<std::string>& lines) {
  write(lines);
  place();
}

void TextFileOutput::commitText(const std::string& text) {
  writeText(text);
  place();
}

void TextFileOutput::discard(int error) {
  ::unlink(temporary_.c_str());
  releasePendingFile(pendingSlot_);
  pendingSlot_ = -1;
  fail(path_, error);
}

void writeTextFile(const std::string& path, const std::vector<std::string>& lines) {
  TextFileOutput(path).commit(lines);
}

void writeTextFiles(const std::vector<TextFileContent>& files) {
  std::vector<std::unique_ptr<TextFileOutput>> outputs;
  for (const TextFileContent& file : files)
    outputs.push_back(std::make_unique<TextFileOutput>(file.path));
  for (std::size_t i = 0; i < files.size(); ++i) outputs[i]->write(files[i].lines);
  for (const auto& output : outputs) output->place();
}

}  // namespace kirnov
