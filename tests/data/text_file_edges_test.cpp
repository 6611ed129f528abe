// Whole text files at the edges where the program meets the system: what is
// read (regular files only, never a FIFO or an endless device, never beyond
// the size limit) and how a save treats links, special files, protection,
// the file size limit and a signal that ends the program halfway.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "console/console.h"
#include "data/text_file.h"
#include "model/exit_status.h"
#include "model/pending_file.h"
#include "test_directory.h"

namespace kirnov {
namespace {

namespace fs = std::filesystem;

// How a forked child ended: its exit status or the signal that ended it,
// and the message of the fault its body returned.
struct ChildEnd {
  int status = -1;
  int signal = 0;
  std::string message;
};

ChildEnd inChild(const std::function<std::optional<FileFault>()>& body) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return {};
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeFds[0]);
    int status = 0;
    if (const std::optional<FileFault> fault = body()) {
      const std::string message = writeFaultText(*fault);
      const ssize_t ignored = ::write(pipeFds[1], message.data(), message.size());
      (void)ignored;
      status = kExitFileFailure;
    }
    ::_exit(status);
  }
  ::close(pipeFds[1]);
  ChildEnd end;
  char buffer[512];
  for (ssize_t got; (got = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
    end.message.append(buffer, static_cast<std::size_t>(got));
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (WIFEXITED(status)) end.status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) end.signal = WTERMSIG(status);
  return end;
}

// The reason a save is refused with ("" when it is not).
std::string saveFailure(const std::string& path, const std::vector<std::string>& lines) {
  const std::optional<FileFault> fault = writeTextFile(path, lines);
  return fault ? writeFaultText(*fault) : "";
}

class TextFiles : public ::testing::Test {
 protected:
  TestDirectory directory;
};

TEST_F(TextFiles, ReadsRegularFilesOnlyAndWithinTheLimit) {
  putFile("GOOD.CFG", "content\r\n");
  putFile("LIMIT.CFG", std::string(kMaxReadBytes, 'x'));
  putFile("HUGE.CFG", std::string(kMaxReadBytes + 1, 'x'));
  ASSERT_EQ(::mkfifo("FIFO.CFG", 0644), 0);
  ASSERT_EQ(::mkdir("DIR.CFG", 0755), 0);
  fs::create_symlink("/dev/zero", "ZERO.CFG");
  fs::create_symlink("/dev/null", "NULL.CFG");
  fs::create_symlink("GOOD.CFG", "LINK.CFG");
  struct Case {
    const char* name;
    bool read;
    const char* reason;
  };
  const Case cases[] = {
      {"GOOD.CFG", true, ""},
      {"LINK.CFG", true, ""},
      {"LIMIT.CFG", true, ""},
      {"HUGE.CFG", false, "Larger than 1048576 bytes"},
      {"MISSING.CFG", false, "No such file or directory"},
      {"FIFO.CFG", false, "Not a regular file"},
      {"ZERO.CFG", false, "Not a regular file"},
      {"NULL.CFG", false, "Not a regular file"},
      {"DIR.CFG", false, "Is a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string content = "left over";
    const auto start = std::chrono::steady_clock::now();
    const std::optional<FileFault> fault = readRegularFile(c.name, content);
    EXPECT_EQ(!fault, c.read);
    const std::string reason = fault ? fault->reason : "";
    // No read waits for a writer or reads without end: each returns. The
    // bound only tells such a hang from a slow machine.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
    EXPECT_EQ(reason, c.reason);
    if (c.read) {
      EXPECT_EQ(content, fileContent(c.name));
    } else {
      EXPECT_EQ(content, "");
    }
  }
}

TEST_F(TextFiles, ExistenceTestNeverWaitsForAFifo) {
  ASSERT_EQ(::mkfifo("FIFO.CFG", 0644), 0);
  putFile("GOOD.CFG", "x");
  EXPECT_TRUE(opensForReading("FIFO.CFG"));
  EXPECT_TRUE(opensForReading("GOOD.CFG"));
  EXPECT_FALSE(opensForReading("MISSING.CFG"));
}

// A name that is a symbolic link is written through: the file at the end of
// the link (or chain of links) gets the new content, the links stay, and no
// temporary file is left in either directory.
TEST_F(TextFiles, SavesThroughSymbolicLinks) {
  fs::create_directory("sub");
  const std::string here = fs::current_path().string();
  struct Case {
    const char* name;
    const char* link;  // the link's text
    const char* target;
    bool targetExists;
  };
  const Case cases[] = {
      {"PLAIN.CFG", "REAL1.CFG", "REAL1.CFG", true},
      {"INTO.CFG", "sub/REAL2.CFG", "sub/REAL2.CFG", true},
      {"sub/UP.CFG", "../REAL3.CFG", "REAL3.CFG", true},
      {"ABSOLUTE.CFG", "", "REAL4.CFG", true},  // link text: the absolute path
      {"DANGLING.CFG", "sub/NEW.CFG", "sub/NEW.CFG", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.targetExists) putFile(c.target, "old\r\n");
    const std::string link = *c.link ? c.link : here + "/" + c.target;
    fs::create_symlink(link, c.name);
    ::chmod(c.target, 0640);
    EXPECT_EQ(saveFailure(c.name, {"new"}), "");
    EXPECT_TRUE(fs::is_symlink(c.name)) << "the link stays a link";
    EXPECT_EQ(fileContent(c.target), "new\r\n");
    if (c.targetExists) {
      struct stat info {};
      ASSERT_EQ(::stat(c.target, &info), 0);
      EXPECT_EQ(info.st_mode & 0777, 0640u) << "the target keeps its permissions";
    }
  }
  // A chain of two links ends at the same file.
  fs::create_symlink("PLAIN.CFG", "CHAIN.CFG");
  EXPECT_EQ(saveFailure("CHAIN.CFG", {"again"}), "");
  EXPECT_EQ(fileContent("REAL1.CFG"), "again\r\n");
  EXPECT_TRUE(fs::is_symlink("CHAIN.CFG"));

  for (const auto& entry : fs::recursive_directory_iterator("."))
    EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path() << " left behind";
}

// Nothing but a regular file is replaced, whether it is named directly or
// reached through a link; the message names the file as it was given.
TEST_F(TextFiles, RefusesToReplaceWhatIsNotARegularFile) {
  ASSERT_EQ(::mkfifo("FIFO.CFG", 0644), 0);
  fs::create_symlink("/dev/null", "NULL.CFG");
  fs::create_symlink("LOOP2.CFG", "LOOP1.CFG");
  fs::create_symlink("LOOP1.CFG", "LOOP2.CFG");
  ASSERT_EQ(::mkdir("DIR.CFG", 0755), 0);
  struct Case {
    const char* name;
    const char* message;
  };
  const Case cases[] = {
      {"FIFO.CFG", "cannot write the file FIFO.CFG: Not a regular file"},
      {"NULL.CFG", "cannot write the file NULL.CFG: Not a regular file"},
      {"LOOP1.CFG", "cannot write the file LOOP1.CFG: Too many levels of symbolic links"},
      {"DIR.CFG", "cannot write the file DIR.CFG: Is a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(saveFailure(c.name, {"new"}), c.message);
  }
  struct stat info {};
  ASSERT_EQ(::lstat("FIFO.CFG", &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
  ASSERT_EQ(::stat("/dev/null", &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode));
  EXPECT_TRUE(fs::is_symlink("NULL.CFG"));
  EXPECT_EQ(directoryNames(), "DIR.CFG\nFIFO.CFG\nLOOP1.CFG\nLOOP2.CFG\nNULL.CFG\n");
}

// A protected file reached through a link is refused like one named
// directly, for every user, root included.
TEST_F(TextFiles, WriteProtectedTargetOfALinkIsRefused) {
  putFile("KEEP.CFG", "kept\r\n");
  ASSERT_EQ(::chmod("KEEP.CFG", 0444), 0);
  fs::create_symlink("KEEP.CFG", "LINK.CFG");
  EXPECT_EQ(saveFailure("LINK.CFG", {"new"}), "cannot write the file LINK.CFG: Permission denied");
  EXPECT_EQ(fileContent("KEEP.CFG"), "kept\r\n");
  EXPECT_EQ(directoryNames(), "KEEP.CFG\nLINK.CFG\n");
}

// Under a file size limit (ulimit -f) the write past it fails with its own
// error instead of killing the program with SIGXFSZ: the file-failure
// status, a message naming the file, the old file kept and no temporary file.
TEST_F(TextFiles, FileSizeLimitIsReportedNotASignal) {
  putFile("LAST.CFG", "old\r\n");
  const ChildEnd end = inChild([] {
    const rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    return writeTextFile("LAST.CFG", std::vector<std::string>(1000, std::string(30, 'x')));
  });
  EXPECT_EQ(end.signal, 0) << "ended by signal " << end.signal;
  EXPECT_EQ(end.status, kExitFileFailure);
  EXPECT_EQ(end.message, "cannot write the file LAST.CFG: File too large");
  EXPECT_EQ(fileContent("LAST.CFG"), "old\r\n");
  EXPECT_EQ(directoryNames(), "LAST.CFG\n");
}

// A signal that ends the program while a save is under way (its temporary
// file made, not yet renamed) removes the temporary file; the old file stays
// and the program still ends by the signal.
TEST_F(TextFiles, EndingSignalDuringASaveRemovesTheTemporaryFile) {
  putFile("LAST.CFG", "old\r\n");
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    SCOPED_TRACE(signal);
    const ChildEnd end = inChild([signal]() -> std::optional<FileFault> {
      const rlimit noCore{0, 0};
      ::setrlimit(RLIMIT_CORE, &noCore);
      // The console without a terminal (input from /dev/null), as in a
      // script: it installs the removal.
      const int nothing = ::open("/dev/null", O_RDONLY);
      ::dup2(nothing, STDIN_FILENO);
      Console console;
      console.start(::_exit);
      TextFileOutput output("LAST.CFG");
      if (const auto fault = output.create()) return fault;
      ::raise(signal);
      ::_exit(99);  // not reached: the signal ends the child
    });
    EXPECT_EQ(end.signal, signal);
    EXPECT_EQ(fileContent("LAST.CFG"), "old\r\n");
    EXPECT_EQ(directoryNames(), "LAST.CFG\n");
  }
}

// The files of one save are all written before any replaces its target:
// when one of them cannot be created, or cannot be written whole, every
// target keeps its old content and no temporary file is left.
TEST_F(TextFiles, FilesThatBelongTogetherAreAllWrittenOrNone) {
  for (const char* name : {"LAST.CFG", "PUMP.CFG", "LAST.PDD"}) putFile(name, "old\r\n");
  ASSERT_EQ(::mkdir("PUMP.PDD", 0755), 0);
  const std::vector<TextFileContent> save = {
      {"LAST.CFG", {"new"}}, {"PUMP.CFG", {"new"}}, {"LAST.PDD", {"new"}}, {"PUMP.PDD", {"new"}}};
  const ChildEnd cannotCreate = inChild([&] { return writeTextFiles(save); });
  EXPECT_EQ(cannotCreate.message, "cannot write the file PUMP.PDD: Is a directory");
  for (const char* name : {"LAST.CFG", "PUMP.CFG", "LAST.PDD"})
    EXPECT_EQ(fileContent(name), "old\r\n") << name;
  EXPECT_EQ(directoryNames(), "LAST.CFG\nLAST.PDD\nPUMP.CFG\nPUMP.PDD\n");

  // The third file outgrows the file size limit after the first two were
  // written to their temporary files.
  const ChildEnd cannotWrite = inChild([] {
    const rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    return writeTextFiles({{"LAST.CFG", {"new"}},
                           {"PUMP.CFG", {"new"}},
                           {"LAST.PDD", std::vector<std::string>(1000, std::string(30, 'x'))}});
  });
  EXPECT_EQ(cannotWrite.message, "cannot write the file LAST.PDD: File too large");
  for (const char* name : {"LAST.CFG", "PUMP.CFG", "LAST.PDD"})
    EXPECT_EQ(fileContent(name), "old\r\n") << name;
  EXPECT_EQ(directoryNames(), "LAST.CFG\nLAST.PDD\nPUMP.CFG\nPUMP.PDD\n");

  EXPECT_FALSE(writeTextFiles({{"LAST.CFG", {"cfg"}}, {"LAST.PDD", {"pdd"}}}));
  EXPECT_EQ(fileContent("LAST.CFG"), "cfg\r\n");
  EXPECT_EQ(fileContent("LAST.PDD"), "pdd\r\n");
  EXPECT_EQ(directoryNames(), "LAST.CFG\nLAST.PDD\nPUMP.CFG\nPUMP.PDD\n");
}

// A signal during a save of several files removes every temporary file.
TEST_F(TextFiles, EndingSignalRemovesEveryTemporaryFileOfTheSave) {
  putFile("LAST.CFG", "old\r\n");
  const ChildEnd end = inChild([]() -> std::optional<FileFault> {
    const int nothing = ::open("/dev/null", O_RDONLY);
    ::dup2(nothing, STDIN_FILENO);
    Console console;
    console.start(::_exit);
    TextFileOutput configuration("LAST.CFG");
    TextFileOutput named("PUMP.CFG");
    TextFileOutput results("LAST.PDD");
    for (TextFileOutput* file : {&configuration, &named, &results})
      if (const auto fault = file->create()) return fault;
    if (const auto fault = results.write({"written, not yet in place"})) return fault;
    ::raise(SIGTERM);
    ::_exit(99);
  });
  EXPECT_EQ(end.signal, SIGTERM);
  EXPECT_EQ(fileContent("LAST.CFG"), "old\r\n");
  EXPECT_EQ(directoryNames(), "LAST.CFG\n");
}

// A signal the parent set to be ignored (nohup, a background job of a
// script) stays ignored.
TEST_F(TextFiles, IgnoredSignalsStayIgnored) {
  const ChildEnd end = inChild([]() -> std::optional<FileFault> {
    ::signal(SIGHUP, SIG_IGN);
    removePendingFileOnEndingSignals();
    ::raise(SIGHUP);
    ::_exit(7);
  });
  EXPECT_EQ(end.signal, 0);
  EXPECT_EQ(end.status, 7);
}

}  // namespace
}  // namespace kirnov
