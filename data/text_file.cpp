// Whole text files. Reading takes regular files only, so that a FIFO, a
// terminal or an endless device of the name can neither block the program
// nor fill its memory. Writing sends the lines to a temporary file beside the
// target, which is flushed to the disk and only then renamed over the
// target: rename within one directory is atomic, so the target holds either
// its old content or the complete new one, never a part, even when the disk
// fills up or the machine stops halfway.
#include "data/text_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>

#include "model/pending_file.h"
#include "model/write_all.h"

namespace kirnov {

namespace {

// Links followed from a name before it counts as a loop, as the system does.
constexpr int kMaxLinks = 40;

// The ending of the second name an old file has while a set of files is
// put in place.
constexpr char kOldFileEnding[] = ".old";
// The characters mkstemp puts in place of the six X of a temporary name.
constexpr std::string_view kTemporaryLetters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// Directory part of a path, with its slash ("" for a plain name).
std::string directoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string baseOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The temporary file of a target, beside it: ".NAME.XXXXXX". The name stays
// within the length a directory entry may have.
std::string temporaryPattern(const std::string& target) {
  return directoryOf(target) + "." + baseOf(target).substr(0, 200) + ".XXXXXX";
}

// Whether an entry of a directory is a temporary file of the target, or the
// second name of its old file, by the pattern above.
bool isTemporaryOf(const std::string& entry, const std::string& target) {
  const std::string lead = "." + baseOf(target).substr(0, 200) + ".";
  if (entry.size() < lead.size() + 6 || entry.compare(0, lead.size(), lead) != 0) return false;
  const std::string_view rest = std::string_view(entry).substr(lead.size());
  const std::string_view letters = rest.substr(0, 6);
  if (letters.find_first_not_of(kTemporaryLetters) != std::string_view::npos) return false;
  return rest.size() == 6 || rest.substr(6) == kOldFileEnding;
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

// Whether the system refuses to follow links that other users left in
// sticky directories anyone may write (fs.protected_symlinks). Where the
// setting cannot be read the links are followed as before.
bool linksProtected() {
  const int fd = ::open("/proc/sys/fs/protected_symlinks", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char setting = '0';
  const bool read = ::read(fd, &setting, 1) == 1;
  ::close(fd);
  return read && setting != '0';
}

// The rule the system applies to a link it follows when links are
// protected: in a sticky directory that anyone may write, only a link owned
// by the follower or by the directory's owner is followed.
bool refusedLink(const std::string& link, const struct stat& linkInfo) {
  const std::string directory = directoryOf(link).empty() ? std::string(".") : directoryOf(link);
  struct stat parent {};
  if (::stat(directory.c_str(), &parent) != 0) return false;
  const bool sharedSticky = (parent.st_mode & S_ISVTX) && (parent.st_mode & S_IWOTH);
  return sharedSticky && linkInfo.st_uid != ::geteuid() && linkInfo.st_uid != parent.st_uid &&
         linksProtected();
}

// The file a name leads to: the name itself, or the end of the chain of
// symbolic links it starts, which need not exist yet (a dangling link names
// the file to be made). A relative link is read from the link's directory.
// False with ELOOP for a chain that does not end, and with EACCES for a
// link the system would not follow for this user.
bool followLinks(const std::string& path, std::string& target) {
  target = path;
  for (int links = 0; links < kMaxLinks; ++links) {
    struct stat info {};
    if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return true;
    if (refusedLink(target, info)) {
      errno = EACCES;
      return false;
    }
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
// for every user, root included, whom the permission check always lets
// through.
bool writeProtected(const struct stat& info) {
  if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
    errno = EACCES;
    return true;
  }
  return false;
}

// The existing target opened for writing by the name the user gave, as any
// program writing to it would: the system follows the links with its own
// protections and checks the permissions, and refuses as it would refuse
// them. Nothing is truncated or written. The file opened must be the one
// the links were followed to. The opening asks for creation as a writer's
// would, so that the system's protection of other users' files in shared
// sticky directories applies too; should the file have gone meanwhile, the
// empty one made in its place is removed again.
bool kernelAllowsWriting(const std::string& name, const std::string& resolved,
                         const struct stat& target) {
  const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0);
  if (fd < 0) return false;
  struct stat opened {};
  const bool known = ::fstat(fd, &opened) == 0;
  const bool same = known && opened.st_dev == target.st_dev && opened.st_ino == target.st_ino;
  ::close(fd);
  if (same) return true;
  struct stat now {};
  if (known && opened.st_size == 0 && (opened.st_mode & 07777) == 0 &&
      ::lstat(resolved.c_str(), &now) == 0 && now.st_ino == opened.st_ino &&
      now.st_dev == opened.st_dev)
    ::unlink(resolved.c_str());
  errno = EBUSY;
  return false;
}

// Ending signals held back for the life of the object, and the crash
// signals sent from outside with them, whose handler removes the pending
// files too. (A fault of the program's own while they are held ends it at
// once by the default action.)
class HeldSignals {
 public:
  HeldSignals() {
    sigset_t held = endingSignalSet();
    for (const int signal : crashSignals()) sigaddset(&held, signal);
    ::sigprocmask(SIG_BLOCK, &held, &previous_);
  }
  ~HeldSignals() { ::sigprocmask(SIG_SETMASK, &previous_, nullptr); }
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;

 private:
  sigset_t previous_;
};

}  // namespace

std::optional<FileFault> readRegularFile(const std::string& path, std::string& content) {
  content.clear();
  const auto refused = [&](std::string reason) {
    content.clear();
    return FileFault{path, std::move(reason)};
  };
  // Checked before the opening, which would wait for a FIFO's writer and
  // could set a device going.
  struct stat named {};
  if (::stat(path.c_str(), &named) != 0) return refused(std::strerror(errno));
  if (!S_ISREG(named.st_mode))
    return refused(S_ISDIR(named.st_mode) ? std::strerror(EISDIR) : "Not a regular file");
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return refused(std::strerror(errno));
  // The name may have been given to something else since the check.
  struct stat opened {};
  std::optional<std::string> reason;
  if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode))
    reason = "Not a regular file";
  else if (!readAll(fd, content, kMaxReadBytes))
    reason = std::strerror(errno);
  ::close(fd);
  if (!reason && content.size() > kMaxReadBytes)
    reason = "Larger than " + std::to_string(kMaxReadBytes) + " bytes";
  if (reason) return refused(*reason);
  return std::nullopt;
}

bool opensForReading(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

TextFileOutput::TextFileOutput(std::string path) : path_(std::move(path)) {}

FileFault TextFileOutput::fault(int error) const { return fault(std::strerror(error)); }

FileFault TextFileOutput::fault(const std::string& reason) const { return {path_, reason}; }

std::optional<FileFault> TextFileOutput::create() {
  if (failed_) return failed_;
  if (!temporary_.empty()) return fault(EEXIST);  // made before
  const auto refuse = [&](FileFault refusal) { return failed_ = std::move(refusal); };
  // A write beyond the file size limit (ulimit -f) then fails with EFBIG,
  // which is reported, instead of killing the program with SIGXFSZ and
  // leaving the temporary file behind.
  ::signal(SIGXFSZ, SIG_IGN);

  if (!followLinks(path_, target_)) return refuse(fault(errno));
  // A file the user has protected stays as it is, although the rename could
  // replace it: the directory, not the file, decides about a rename. Nothing
  // but a regular file is replaced: not a directory, and not a device or a
  // FIFO that a link may lead to. What the system would refuse to open for
  // writing by this name is refused too.
  struct stat existing {};
  existed_ = ::stat(target_.c_str(), &existing) == 0;
  if (existed_ && S_ISDIR(existing.st_mode)) return refuse(fault(EISDIR));
  if (existed_ && !S_ISREG(existing.st_mode)) return refuse(fault("Not a regular file"));
  if (existed_ && writeProtected(existing)) return refuse(fault(errno));
  if (existed_ && !kernelAllowsWriting(path_, target_, existing)) return refuse(fault(errno));

  // The temporary name stays within the length a directory entry may have.
  temporary_ = temporaryPattern(target_);
  {
    const HeldSignals held;
    fd_ = ::mkstemp(temporary_.data());
    const int error = fd_ < 0 ? errno : temporary_.size() >= PATH_MAX ? ENAMETOOLONG : EMFILE;
    if (fd_ >= 0) pendingSlot_ = holdPendingFile(temporary_);
    if (fd_ >= 0 && pendingSlot_ < 0) {
      ::close(fd_);
      ::unlink(temporary_.c_str());
      fd_ = -1;
    }
    if (fd_ < 0) return refuse(fault(error));
  }
  struct stat made {};
  ::fstat(fd_, &made);
  temporaryDevice_ = made.st_dev;
  temporaryInode_ = made.st_ino;
  mode_ = existed_ ? (existing.st_mode & 07777) : newFileMode();
  owner_ = existed_ ? existing.st_uid : made.st_uid;
  group_ = existed_ ? existing.st_gid : made.st_gid;
  return std::nullopt;
}

TextFileOutput::~TextFileOutput() {
  if (fd_ >= 0) ::close(fd_);
  dropOldFile();
  if (pendingSlot_ < 0) return;
  ::unlink(temporary_.c_str());
  releasePendingFile(pendingSlot_);
}

std::optional<FileFault> TextFileOutput::write(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  return writeText(text);
}

std::optional<FileFault> TextFileOutput::writeText(const std::string& text) {
  if (failed_) return failed_;
  if (fd_ < 0) return discard(EBADF);  // not created, or written before
  keepOwnership();
  bool ok =
      ::fchmod(fd_, mode_) == 0 && writeAll(fd_, text.data(), text.size()) && ::fsync(fd_) == 0;
  int error = errno;
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (!ok) return discard(error);
  return std::nullopt;
}

// The owner and group of the file replaced, as far as this user may give
// them: root always, another user the groups he belongs to. The permission
// bits are set afterwards, as a change of owner may clear some.
void TextFileOutput::keepOwnership() {
  if (!existed_) return;
  if (::fchown(fd_, owner_, group_) != 0) {
    const int ignored = ::fchown(fd_, static_cast<uid_t>(-1), group_);
    (void)ignored;
  }
}

std::optional<FileFault> TextFileOutput::place() { return placeTextFiles({this}); }

std::optional<FileFault> TextFileOutput::checkReady() {
  if (failed_) return failed_;
  if (pendingSlot_ < 0) return discard(EBADF);  // not created, or placed before
  struct stat made {};
  const bool ours = ::lstat(temporary_.c_str(), &made) == 0 && made.st_dev == temporaryDevice_ &&
                    made.st_ino == temporaryInode_;
  if (!ours) return discard(ENOENT);
  // A target removed meanwhile is simply made anew.
  struct stat now {};
  if (::stat(target_.c_str(), &now) != 0) {
    if (errno != ENOENT) return discard(errno);
    return std::nullopt;
  }
  if (S_ISDIR(now.st_mode)) return discard(EISDIR);
  if (!S_ISREG(now.st_mode)) return discardFor("Not a regular file");
  return std::nullopt;
}

// No signal handler runs while the second names exist (the ending and
// crash signals are held back), so they need no note for one.
void TextFileOutput::keepOldFile() {
  const std::string backup = temporary_ + kOldFileEnding;
  hasBackup_ = existed_ && ::link(target_.c_str(), backup.c_str()) == 0;
}

void TextFileOutput::dropOldFile() {
  if (hasBackup_) ::unlink((temporary_ + kOldFileEnding).c_str());
  hasBackup_ = false;
}

// Puts the old file back in place of the new one, or removes the new one
// where there was none.
void TextFileOutput::undoPlace() {
  if (hasBackup_) {
    if (::rename((temporary_ + kOldFileEnding).c_str(), target_.c_str()) == 0) hasBackup_ = false;
    return;
  }
  if (!existed_) ::unlink(target_.c_str());
}

bool TextFileOutput::rename() {
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) return false;
  releasePendingFile(pendingSlot_);
  pendingSlot_ = -1;
  return true;
}

std::optional<FileFault> placeTextFiles(const std::vector<TextFileOutput*>& files) {
  // The ending signals wait until every file is in place or every file is
  // back as it was, so that a signal never comes between two renames.
  const HeldSignals held;
  for (TextFileOutput* file : files)
    if (auto refusal = file->checkReady()) return refusal;
  // The old files are kept under a second name until the last rename, so
  // that a failed rename can put back those already replaced. Where the
  // file system takes no second name, the files are replaced without one.
  for (TextFileOutput* file : files) file->keepOldFile();
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (files[i]->rename()) continue;
    const int error = errno;
    for (std::size_t k = i; k-- > 0;) files[k]->undoPlace();
    for (TextFileOutput* file : files) file->dropOldFile();
    return files[i]->discard(error);
  }
  for (TextFileOutput* file : files) file->dropOldFile();
  notePlacedFiles();
  return std::nullopt;
}

std::optional<FileFault> TextFileOutput::commit(const std::vector<std::string>& lines) {
  if (auto refusal = write(lines)) return refusal;
  return place();
}

FileFault TextFileOutput::discard(int error) { return discardFor(std::strerror(error)); }

FileFault TextFileOutput::discardFor(const std::string& reason) {
  if (pendingSlot_ >= 0) {
    ::unlink(temporary_.c_str());
    releasePendingFile(pendingSlot_);
    pendingSlot_ = -1;
  }
  failed_ = fault(reason);
  return *failed_;
}

FileLock::FileLock(const std::string& path) {
  // The lock file is never followed through a link: it is opened, not
  // written, and a link would let another user make it any file.
  fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, newFileMode());
  if (fd_ < 0) return;
  while (::flock(fd_, LOCK_EX) != 0) {
    if (errno == EINTR) continue;
    ::close(fd_);
    fd_ = -1;
    return;
  }
}

FileLock::~FileLock() {
  if (fd_ >= 0) ::close(fd_);
}

void removeLeftTemporaryFiles(const std::string& target) {
  const std::string directory = directoryOf(target).empty() ? "." : directoryOf(target);
  DIR* listing = ::opendir(directory.c_str());
  if (!listing) return;
  std::vector<std::string> left;
  while (const dirent* entry = ::readdir(listing))
    if (isTemporaryOf(entry->d_name, target)) left.push_back(directoryOf(target) + entry->d_name);
  ::closedir(listing);
  for (const std::string& name : left) {
    struct stat info {};
    if (::lstat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode)) ::unlink(name.c_str());
  }
}

std::optional<FileFault> writeTextFile(const std::string& path,
                                       const std::vector<std::string>& lines) {
  TextFileOutput output(path);
  if (auto refusal = output.create()) return refusal;
  return output.commit(lines);
}

std::optional<FileFault> writeTextFiles(const std::vector<TextFileContent>& files) {
  std::vector<std::unique_ptr<TextFileOutput>> outputs;
  for (const TextFileContent& file : files) {
    outputs.push_back(std::make_unique<TextFileOutput>(file.path));
    if (auto refusal = outputs.back()->create()) return refusal;
  }
  for (std::size_t i = 0; i < files.size(); ++i)
    if (auto refusal = outputs[i]->write(files[i].lines)) return refusal;
  std::vector<TextFileOutput*> all;
  for (const auto& output : outputs) all.push_back(output.get());
  return placeTextFiles(all);
}

}  // namespace kirnov
