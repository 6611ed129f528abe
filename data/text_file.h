// Whole text files. Input: a regular file read whole, never a device or a
// FIFO, and never beyond a size limit. Output with CR LF line ends: a file is
// written to a temporary file in the same directory and renamed over the old
// one only when complete, so a failed or interrupted write never leaves half
// a file in place of the previous one. Console-free: a failure is returned
// as a FileFault (data/fault.h), and the program or tool decides how it ends.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "data/fault.h"

namespace kirnov {

// The most a text file read whole may hold: far above the largest valid
// configuration (40 elements are a few kilobytes).
inline constexpr std::size_t kMaxReadBytes = 1 << 20;

// Reads the whole content of a regular file of at most kMaxReadBytes. Any
// other thing of the name (a directory, FIFO, device or socket) is refused
// without waiting, and so is a larger file. The fault, with the reason for
// a message, when the file cannot be read (the content is then empty).
// Writes nothing to the console.
std::optional<FileFault> readRegularFile(const std::string& path, std::string& content);

// Whether something of the name opens for reading; never waits (a FIFO with
// no writer opens at once).
bool opensForReading(const std::string& path);

// A text file in the making. Constructing it names the file; create creates
// it (as the temporary file beside the target); write writes the lines, each followed
// by CR LF, to the disk; place puts the file in place of the target; commit
// does both. A name that is a symbolic link is written through: the file it
// leads to is replaced and the link stays, but only where the system itself
// would follow the link and open the file for writing for this user (a
// link another user left in a shared sticky directory is refused, as the
// system refuses it). A target that exists but is not a regular file, or
// whose write bits are all off, is refused. The new file keeps the owner,
// group and permission bits of the one it replaces. On any failure, at any
// step, it returns the FileFault and leaves the target as it was; files
// written before stay as they are, and the temporary file is removed (by a
// signal that ends the program too).
class TextFileOutput {
 public:
  explicit TextFileOutput(std::string path);
  ~TextFileOutput();  // a file never committed is removed
  TextFileOutput(const TextFileOutput&) = delete;
  TextFileOutput& operator=(const TextFileOutput&) = delete;

  // Each step once, in this order; a step after a failed one fails too.
  std::optional<FileFault> create();
  std::optional<FileFault> write(const std::vector<std::string>& lines);
  std::optional<FileFault> place();
  std::optional<FileFault> commit(const std::vector<std::string>& lines);
  // write for a text that carries its own line ends.
  std::optional<FileFault> writeText(const std::string& text);

 private:
  friend std::optional<FileFault> placeTextFiles(const std::vector<TextFileOutput*>& files);
  FileFault fault(int error) const;
  FileFault fault(const std::string& reason) const;
  // Removes the temporary file and gives the fault of the error.
  FileFault discard(int error);
  FileFault discardFor(const std::string& reason);
  void keepOwnership();
  // The fault, with the temporary file removed, when the temporary file is
  // no longer the one written or the target has become something that is
  // not replaced.
  std::optional<FileFault> checkReady();
  void keepOldFile();
  void dropOldFile();
  void undoPlace();
  bool rename();

  std::string path_;    // as the user named it, for messages
  std::string target_;  // the file that is replaced: path_ with its links followed
  std::string temporary_;
  int fd_ = -1;
  int pendingSlot_ = -1;    // while the temporary file exists
  bool existed_ = false;    // the target, when the file was begun
  bool hasBackup_ = false;  // the old file has its second name
  dev_t temporaryDevice_ = 0;
  ino_t temporaryInode_ = 0;
  mode_t mode_ = 0;
  uid_t owner_ = 0;
  gid_t group_ = 0;
  std::optional<FileFault> failed_;  // the first fault, which every later step returns
};

// Puts written files in place, all or none as far as the file system
// allows: every temporary file and every target is checked before the first
// rename, the old files keep a second name until the last rename, and a
// failed rename puts back the files already replaced before the fault
// names the file. The ending signals are held back meanwhile, so that a
// signal never leaves some of the files replaced.
std::optional<FileFault> placeTextFiles(const std::vector<TextFileOutput*>& files);

// Removes the temporary files of the target that a program ended by force
// left beside it. For a caller that holds the lock under which every writer
// of the target makes its temporary files, so that none is still in use.
void removeLeftTemporaryFiles(const std::string& target);

// An advisory lock (flock) on a lock file, held for the life of the object,
// that writers of the same files take in turn: the second waits until the
// first has put its files in place. A lock file that cannot be opened (a
// directory that may not be written) is no lock; the writes themselves then
// report what is wrong.
class FileLock {
 public:
  explicit FileLock(const std::string& path);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  int fd_ = -1;
};

// Creates the file and writes the lines to it at once.
std::optional<FileFault> writeTextFile(const std::string& path,
                                       const std::vector<std::string>& lines);

struct TextFileContent {
  std::string path;
  std::vector<std::string> lines;
};

// Files that belong together, such as the configuration and the results of
// one analysis: every one is created and written whole before any of them
// replaces its target, in the order given. When one cannot be created or
// written, none is put in place and the fault names it.
std::optional<FileFault> writeTextFiles(const std::vector<TextFileContent>& files);

}  // namespace kirnov
